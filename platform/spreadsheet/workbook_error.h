#pragma once
// Why a workbook could not be read or written. The layer names the kind and keeps the
// library's own detail; the caller words the message in the user's language.

#include <QString>

#include <exception>

namespace kt::workbook {

class WorkbookError : public std::exception {
public:
    enum class Kind {
        CannotRead,    // missing or unreadable file
        NotAWorkbook,  // neither an .xlsx nor an .xls workbook
        Encrypted,     // protected by a password
        Corrupt,       // a workbook, damaged
        CannotWrite,   // the file could not be written (folder, disk, rights)
        BadSheetName,  // a sheet name the format refuses
        BadCell,       // a value the format cannot hold (text too long ...)
    };

    WorkbookError(Kind kind, const QString& detail) : m_kind(kind), m_detail(detail), m_what(detail.toUtf8()) {}

    Kind kind() const { return m_kind; }
    QString detail() const { return m_detail; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_detail;
    QByteArray m_what;
};

}  // namespace kt::workbook
