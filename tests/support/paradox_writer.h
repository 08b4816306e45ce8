#pragma once
// Writes Paradox tables for the tests with pxlib's own writer: the older generations' backups
// exist nowhere, so the tests make them in the shape those tables had.

#include <QString>
#include <QVariantList>

#include <vector>

namespace kt::test {

struct ParadoxColumn {
    QString name;
    int type;        // pxlib's field type (pxfAlpha, pxfShort, ...)
    int length = 0;  // alpha: characters; memo and graphic: bytes kept in the record, leader included
};

// Values by column: an invalid QVariant leaves the field empty; text is written in Windows-1252
// (bytes as they are), a graphic column takes the image's bytes. Blobs go to the ".mb" beside
// path. The header names the table's code page.
void writeParadoxTable(const QString& path, const std::vector<ParadoxColumn>& columns,
                       const std::vector<QVariantList>& rows, int codePage = 1252);

// The columns of an older generation's vehicle table.
std::vector<ParadoxColumn> oldBackupColumns(bool pictureColumn = false);

// A row of such a table by field name (the others empty).
QVariantList oldBackupRow(const std::vector<ParadoxColumn>& columns, const QVariantMap& values);

}  // namespace kt::test
