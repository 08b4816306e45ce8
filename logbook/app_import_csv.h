#pragma once
// The CSV text of other logbook apps' exports: quoted fields that hold separators, doubled
// quotes and line breaks, any of CR, LF or CR LF ending a line (old Mac exports end lines
// with CR alone), UTF-8 with or without its mark, Windows-1252 when the bytes are not UTF-8.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kt {

struct CsvRecord {
    int line = 0;          // the file line the record starts on, from 1
    QStringList fields;

    // The field at i, trimmed; empty beyond the last field.
    QString at(qsizetype i) const { return i >= 0 && i < fields.size() ? fields[i].trimmed() : QString(); }
    bool isBlank() const;
};

// The text of the file's bytes.
QString decodeCsvBytes(const QByteArray& bytes);

// The separator of a CSV text: the one of ',', ';' and tab met most often outside quotes on
// its first line.
QChar guessCsvSeparator(const QString& text);

// Every record of the text; blank lines give no record.
QList<CsvRecord> parseCsv(const QString& text, QChar separator);

}  // namespace kt
