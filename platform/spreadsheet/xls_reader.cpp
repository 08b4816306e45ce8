#include "platform/spreadsheet/xls_reader.h"

#include "platform/spreadsheet/libfreexl_functions.h"
#include "platform/spreadsheet/workbook_error.h"

#include <QFile>

namespace kt::workbook {

namespace {

using Kind = WorkbookError::Kind;

[[noreturn]] void fail(Kind kind, const QString& detail) { throw WorkbookError(kind, detail); }

QString freexlError(int code) { return QStringLiteral("FreeXL error %1").arg(code); }

// A compound file whose streams are an encrypted .xlsx package rather than a workbook.
bool holdsEncryptedPackage(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The stream names sit in the directory sectors, near the start in files of this kind.
    const QByteArray head = file.read(4 << 20);
    // The stream name as UTF-16LE bytes. The explicit length of 32 keeps the embedded zero bytes,
    // where a plain C-string constructor would stop at the first one.
    const QByteArray name = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    // This is a plain byte search, so the name is found only within the first 4 MiB read above. A
    // file that cannot be opened returns false and is then reported as NotAWorkbook.
    return head.contains(name);
}

// FreeXL hands dates and times over as text. Only text whose first ten characters parse as an ISO
// date becomes a date cell; any other date text, and every time value, stays text. Types not
// listed give a default Cell.
Cell cellOf(const FreeXL_CellValue& value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return Cell::ofNumber(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return Cell::ofNumber(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return Cell::ofText(QString::fromUtf8(value.value.text_value));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME: {
        const QString text = QString::fromUtf8(value.value.text_value);
        const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
        return day.isValid() ? Cell::ofDate(day) : Cell::ofText(text);
    }
    case FREEXL_CELL_TIME:
        return Cell::ofText(QString::fromUtf8(value.value.text_value));
    default:
        return {};
    }
}

class XlsSheetRows : public SheetRows {
public:
    XlsSheetRows(const void* handle, unsigned rows, unsigned columns)
        : m_handle(handle), m_rows(rows), m_columns(columns)
    {
    }

    // Rows are visited in order from m_next, each cell is read through the handle, and rows whose
    // cells are all empty are passed over. The cell list ends at the last non-empty column: with
    // content only in columns 2 and 5 it has five entries, the gaps left as default cells.
    // Row.number is 1-based, so FreeXL row 0 is row 1.
    bool next() override
    {
        while (m_next < m_rows) {
            const unsigned r = m_next++;
            m_row.number = int(r) + 1;
            m_row.cells.clear();
            for (unsigned c = 0; c < m_columns; ++c) {
                FreeXL_CellValue value{};
                const int rc = libfreexl().freexl_get_cell_value(m_handle, r, static_cast<unsigned short>(c), &value);
                // A failing cell ends the whole iteration with Corrupt; it is not skipped.
                if (rc != FREEXL_OK)
                    fail(Kind::Corrupt, freexlError(rc));
                Cell cell = cellOf(value);
                if (cell.type == Cell::Type::Empty)
                    continue;
                m_row.cells.resize(qsizetype(c) + 1);
                m_row.cells[qsizetype(c)] = std::move(cell);
            }
            if (!m_row.cells.isEmpty())
                return true;
        }
        return false;
    }

    const Row& row() const override { return m_row; }

private:
    // Borrowed from XlsReader, whose destructor closes it, so this object must not outlive its
    // reader.
    const void* m_handle;
    unsigned m_rows;
    unsigned m_columns;
    unsigned m_next = 0;
    Row m_row;
};

class XlsReader : public WorkbookReader {
public:
    explicit XlsReader(const QString& fileName)
    {
        // A non-empty error means the FreeXL functions could not be loaded, so nothing below may
        // call them.
        if (!libfreexl().error.isEmpty())
            fail(Kind::CannotRead, libfreexl().error);
        try {
            open(fileName);
        } catch (...) {
            libfreexl().freexl_close(m_handle);  // FreeXL wants it even after a failed open
            throw;
        }
    }

    ~XlsReader() override { libfreexl().freexl_close(m_handle); }

    QStringList sheetNames() const override { return m_names; }
    DateSystem dateSystem() const override { return m_system; }

    std::unique_ptr<SheetRows> rows(int index) override
    {
        // Selecting a worksheet changes which sheet the shared handle reads cells from, so the
        // rows of one sheet should be read out before rows() is called for another. The dimensions
        // returned bound the loops in XlsSheetRows.
        if (index < 0 || index >= m_names.size())
            fail(Kind::Corrupt, QStringLiteral("no sheet %1").arg(index));
        int rc = libfreexl().freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index));
        unsigned rows = 0;
        unsigned short columns = 0;
        if (rc == FREEXL_OK)
            rc = libfreexl().freexl_worksheet_dimensions(m_handle, &rows, &columns);
        if (rc != FREEXL_OK)
            fail(Kind::Corrupt, freexlError(rc));
        return std::make_unique<XlsSheetRows>(m_handle, rows, columns);
    }

private:
    void open(const QString& fileName)
    {
        const int rc = libfreexl().freexl_open(QFile::encodeName(fileName).constData(), &m_handle);
        if (rc != FREEXL_OK) {
            // fail never returns, so the cases need no break.
            switch (rc) {
            case FREEXL_FILE_NOT_FOUND:
                fail(Kind::CannotRead, freexlError(rc));
            case FREEXL_INVALID_CFBF_HEADER:
                fail(Kind::NotAWorkbook, freexlError(rc));
            case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
                // A compound file without a workbook stream may be an encrypted .xlsx, which is
                // stored in that container form; the stream-name search tells the two apart.
                fail(holdsEncryptedPackage(fileName) ? Kind::Encrypted : Kind::NotAWorkbook, freexlError(rc));
            default:
                fail(Kind::Corrupt, freexlError(rc));
            }
        }
        unsigned info = 0;
        const LibFreeXl& freexl = libfreexl();
        if (freexl.freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
            fail(Kind::Encrypted, QStringLiteral("FreeXL: obfuscated workbook"));
        if (freexl.freexl_get_info(m_handle, FREEXL_BIFF_DATEMODE, &info) == FREEXL_OK && info == FREEXL_BIFF_DATEMODE_1904)
            m_system = DateSystem::From1904;
        unsigned count = 0;
        const int countRc = libfreexl().freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count);
        if (countRc != FREEXL_OK)
            fail(Kind::Corrupt, freexlError(countRc));
        for (unsigned i = 0; i < count; ++i) {
            const char* name = nullptr;
            const int nameRc = libfreexl().freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(i), &name);
            if (nameRc != FREEXL_OK)
                fail(Kind::Corrupt, freexlError(nameRc));
            m_names << QString::fromUtf8(name);
        }
    }

    const void* m_handle = nullptr;
    QStringList m_names;
    DateSystem m_system = DateSystem::From1900;
};

}  // namespace

std::unique_ptr<WorkbookReader> openXls(const QString& fileName) { return std::make_unique<XlsReader>(fileName); }

}  // namespace kt::workbook
