/*
 * Builds a Paradox table file through pxlib from column descriptions and rows of QVariants, and
 * describes an older generation's vehicle table and lays out one of its rows by field name.
 * writeParadoxTable turns the columns into pxlib's field list and sums their stored lengths into
 * the record size. It then creates the file, sets its code page and, when any column is a blob,
 * opens a ".mb" file beside it. Each row is packed field by field into one zeroed record buffer,
 * which goes to PX_put_record. oldBackupColumns and oldBackupRow feed it, the row helper ordering
 * values by the column list.
 */
#include "tests/support/paradox_writer.h"

#include "platform/firebird/firebird.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern "C" {
#include <paradox.h>
}

namespace kt::test {

namespace {

// Dates are stored as a count of days from this Julian day: a date whose Julian day is 1721426 is
// written as 1.
constexpr qint64 kJulianDayOfDayZero = 1721425;

// Bytes a field takes in the record: fixed sizes for the numeric, date and logical types, and the
// column's own length for the others (alpha, memo, graphic). For oldBackupColumns(false) the sum
// is 134 bytes; with the picture column it is 124, the last field taking 10 bytes instead of 20.
int storedLength(const ParadoxColumn& c)
{
    switch (c.type) {
    case pxfShort: return 2;
    case pxfLong: case pxfDate: case pxfAutoInc: return 4;
    case pxfNumber: case pxfCurrency: return 8;
    case pxfLogical: return 1;
    default: return c.length;
    }
}

// Types whose data goes to the blob file; one such column is enough to open the ".mb" file.
bool isBlob(int type) { return type == pxfMemoBLOb || type == pxfFmtMemoBLOb || type == pxfGraphic || type == pxfBLOb; }

}  // namespace

void writeParadoxTable(const QString& path, const std::vector<ParadoxColumn>& columns,
                       const std::vector<QVariantList>& rows, int codePage)
{
    pxdoc_t* px = PX_new();
    // pxlib keeps the field list and frees it with the document.
    auto* fields = static_cast<pxfield_t*>(std::calloc(columns.size(), sizeof(pxfield_t)));
    // Sum of every field's stored length; the record buffer has exactly this size, so the running
    // offset below ends on its last byte.
    int recordSize = 0;
    bool blobs = false;
    for (size_t i = 0; i < columns.size(); ++i) {
        fields[i].px_fname = strdup(columns[i].name.toLatin1().constData());
        fields[i].px_ftype = char(columns[i].type);
        fields[i].px_flen = storedLength(columns[i]);
        recordSize += fields[i].px_flen;
        blobs = blobs || isBlob(columns[i].type);
    }
    // encodeName gives the path in the file system's encoding for pxlib's C calls.
    const QByteArray file = QFile::encodeName(path);
    if (PX_create_file(px, fields, int(columns.size()), file.constData(), pxfFileTypNonIndexDB) < 0)
        throw std::runtime_error("pxlib cannot create the table");
    if (PX_set_value(px, "codepage", float(codePage)) < 0)
        throw std::runtime_error("pxlib cannot set the code page");
    if (blobs) {
        const QFileInfo info(path);
        // The blob file shares the table's folder and complete base name: "/t/x.y.db" gives
        // "/t/x.y.mb".
        const QByteArray blobFile = QFile::encodeName(info.path() + QLatin1Char('/') + info.completeBaseName() + ".mb");
        if (PX_set_blob_file(px, blobFile.constData()) < 0)
            throw std::runtime_error("pxlib cannot create the blob file");
    }
    // One buffer is reused for every row; the fill below resets it so a field left empty holds
    // zeros and not the previous row's bytes.
    QByteArray record(recordSize, '\0');
    for (const QVariantList& row : rows) {
        record.fill('\0');
        char* at = record.data();
        for (size_t i = 0; i < columns.size(); ++i) {
            const ParadoxColumn& c = columns[i];
            // A row shorter than the column list leaves its last fields empty; values past the
            // column count are ignored.
            const QVariant v = i < size_t(row.size()) ? row[qsizetype(i)] : QVariant();
            const int len = storedLength(c);
            if (v.isValid()) {
                switch (c.type) {
                case pxfAlpha: {
                    QByteArray text = v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                                           : fb::toWindows1252OrThrow(v.toString());
                    PX_put_data_alpha(px, at, len, text.data());
                    break;
                }
                case pxfShort: PX_put_data_short(px, at, len, short(v.toInt())); break;
                case pxfLong: PX_put_data_long(px, at, len, v.toInt()); break;
                case pxfNumber: case pxfCurrency: PX_put_data_double(px, at, len, v.toDouble()); break;
                case pxfLogical: PX_put_data_byte(px, at, len, v.toBool() ? 1 : 0); break;
                case pxfDate: PX_put_data_long(px, at, len, int(v.toDate().toJulianDay() - kJulianDayOfDayZero)); break;
                case pxfGraphic: {
                    // A picture is stored behind 8 bytes of its own: a marker and the image's size.
                    const QByteArray image = v.toByteArray();
                    // The eight leading bytes: bytes 0 and 3 set to 1 as the marker, bytes 4 to 7
                    // the image size in little-endian order, so a 1000-byte image is handed over
                    // as 1008 bytes.
                    QByteArray stored(8, '\0');
                    stored[0] = 1;
                    stored[3] = 1;
                    qToLittleEndian<quint32>(quint32(image.size()), stored.data() + 4);
                    stored += image;
                    PX_put_data_blob(px, at, len, stored.data(), int(stored.size()));
                    break;
                }
                // Memo and the other blob types take a QByteArray unchanged, or text converted to
                // Windows-1252, as the alpha case does.
                default: {
                    QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                                            : fb::toWindows1252OrThrow(v.toString());
                    PX_put_data_blob(px, at, len, bytes.data(), int(bytes.size()));
                    break;
                }
                }
            }
            // The offset moves by the field's length even when the value is empty, keeping every
            // later field at its place in the record.
            at += len;
        }
        if (PX_put_record(px, record.data()) < 0)
            throw std::runtime_error("pxlib cannot write a record");
    }
    // PX_close ends the file first; PX_delete then releases the document and, with it, the field
    // list.
    PX_close(px);
    PX_delete(px);
}

// Sixteen columns in the older table's order; pictureColumn turns the last one from a 20-byte memo
// into a 10-byte graphic.
std::vector<ParadoxColumn> oldBackupColumns(bool pictureColumn)
{
    return {
        {"Type", pxfShort},
        {"kilometrage", pxfLong},
        {"kilometrage2", pxfLong},
        {"Date", pxfDate},
        {"date2", pxfDate},
        {"Type_depense", pxfAlpha, 40},
        {"Prixlitre_plein", pxfNumber},
        {"litres_plein", pxfNumber},
        {"Montant", pxfCurrency},
        {"Vidange", pxfLogical},
        {"filtre_huile", pxfLogical},
        {"filtre_air", pxfLogical},
        {"filtre_gas", pxfLogical},
        {"type_huile", pxfNumber},
        {"Commentaires1", pxfMemoBLOb, 20},
        {"Commentaires2", pictureColumn ? pxfGraphic : pxfMemoBLOb, pictureColumn ? 10 : 20},
    };
}

// Values come out in column order, each column name matched to a key without regard to case.
// Columns with no key get an invalid QVariant and stay empty; keys matching no column are dropped.
// When two keys differ only in case, the last in the map's order wins: given "Date" and "date",
// "date" sorts after and is used.
QVariantList oldBackupRow(const std::vector<ParadoxColumn>& columns, const QVariantMap& values)
{
    QVariantList row;
    for (const ParadoxColumn& c : columns) {
        QVariant v;
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (it.key().compare(c.name, Qt::CaseInsensitive) == 0)
                v = it.value();
        }
        row << v;
    }
    return row;
}

}  // namespace kt::test
