/*
 * Picks a workbook reader from the file's first bytes. openWorkbook() first checks that the file
 * opens, so an unreadable file reports CannotRead with the system's reason. It then sniffs the
 * format and hands off to the .xlsx or .xls reader; any other content throws NotAWorkbook with the
 * file name.
 */
#include "platform/spreadsheet/workbook_reader.h"

#include "platform/spreadsheet/workbook_error.h"
#include "platform/spreadsheet/xls_reader.h"
#include "platform/spreadsheet/xlsx_reader.h"

#include <QFile>

namespace kt::workbook {

WorkbookFormat sniffWorkbookFormat(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return WorkbookFormat::Unknown;
    // A file shorter than eight bytes can still match one of the four-byte zip markers, but it
    // never equals the eight-byte signature below.
    const QByteArray head = file.read(8);
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return WorkbookFormat::Xlsx;
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return WorkbookFormat::Xls;
    return WorkbookFormat::Unknown;
}

std::unique_ptr<WorkbookReader> openWorkbook(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(WorkbookError::Kind::CannotRead, file.errorString());
    file.close();
    switch (sniffWorkbookFormat(fileName)) {
    case WorkbookFormat::Xlsx:
        return openXlsx(fileName);
    case WorkbookFormat::Xls:
        // Also an encrypted .xlsx, which is kept inside a compound file.
        return openXls(fileName);
    case WorkbookFormat::Unknown:
        break;
    }
    throw WorkbookError(WorkbookError::Kind::NotAWorkbook, fileName);
}

}  // namespace kt::workbook
