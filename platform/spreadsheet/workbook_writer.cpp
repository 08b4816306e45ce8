/*
 * Writes an .xlsx through libxlsxwriter, loaded on demand, into a temporary file beside the
 * target, and puts it in place only in commit(). The constructor loads the library, creates the
 * temporary file and adds a date format. addSheet() checks names and returns sheet indices. The
 * set functions check the place and value, convert 1-based rows and columns to the library's
 * 0-based ones, and throw WorkbookError on any refusal. commit() closes the workbook, gives it the
 * target's permissions and renames it over the target; a writer destroyed without commit leaves
 * the target untouched.
 */
#include "platform/spreadsheet/workbook_writer.h"

#include "platform/spreadsheet/excel_date.h"
#include "platform/spreadsheet/libxlsxwriter_functions.h"
#include "platform/spreadsheet/workbook_error.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace kt::workbook {

namespace {

[[noreturn]] void fail(WorkbookError::Kind kind, const QString& detail) { throw WorkbookError(kind, detail); }

// Characters XML 1.0 cannot carry at all; a spreadsheet program would refuse the whole file.
bool xmlRefuses(char16_t u) { return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF; }

// Returns the text as UTF-8 with every refused character replaced: control characters become a
// space, and U+FFFE and U+FFFF become U+FFFD. For example, "a", U+0001, "b" is written as "a b".
QByteArray xmlSafeUtf8(const QString& text)
{
    bool clean = true;
    for (QChar c : text)
        clean = clean && !xmlRefuses(c.unicode());
    if (clean)
        return text.toUtf8();  // the usual case: no copy of the text
    QString out = text;
    for (QChar& c : out)
        if (xmlRefuses(c.unicode()))
            c = c.unicode() < 0x20 ? QLatin1Char(' ') : QChar(0xFFFD);
    return out.toUtf8();
}

}  // namespace

// Returns the first problem in this order: empty, too long, a forbidden character, an apostrophe
// at either end, then a name already taken. Taken names compare without regard to case, so "Fuel"
// clashes with "FUEL".
SheetNameProblem sheetNameProblem(const QString& name, const QStringList& taken)
{
    if (name.isEmpty())
        return SheetNameProblem::Empty;
    if (name.size() > kMaxSheetNameLength)
        return SheetNameProblem::TooLong;
    for (QChar c : name)
        if (QStringView(u"[]:*?/\\").contains(c))
            return SheetNameProblem::ForbiddenCharacter;
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return SheetNameProblem::EdgeApostrophe;
    for (const QString& other : taken)
        if (other.compare(name, Qt::CaseInsensitive) == 0)
            return SheetNameProblem::Taken;
    return SheetNameProblem::None;
}

// Everything the writer holds. book is null once commit() has taken it, which tells the destructor
// there is nothing to free.
struct WorkbookWriter::State {
    QString target;
    QTemporaryFile temp;
    QByteArray tempPath;
    QByteArray tempFolder;
    lxw_workbook* book = nullptr;
    lxw_format* dateFormat = nullptr;
    std::vector<lxw_worksheet*> sheets;
    QStringList names;

    // Maps an index returned by addSheet() to its worksheet, and throws BadCell for any index
    // never returned.
    lxw_worksheet* sheet(int index) const
    {
        if (index < 0 || index >= int(sheets.size()))
            fail(WorkbookError::Kind::BadCell, QStringLiteral("no sheet %1").arg(index));
        return sheets[size_t(index)];
    }

    // Turns a library error into BadCell, with the 1-based place and the library's own message.
    static void check(lxw_error error, int row, int column)
    {
        if (error != LXW_NO_ERROR)
            fail(WorkbookError::Kind::BadCell, QStringLiteral("row %1, column %2: %3")
                                                   .arg(row)
                                                   .arg(column)
                                                   .arg(QString::fromUtf8(libxlsxwriter().lxw_strerror(error))));
    }

    // Rejects places outside 1..LXW_ROW_MAX and 1..LXW_COL_MAX before the 0-based conversion, so
    // row 0 never reaches the unsigned row type.
    static void checkPlace(int row, int column)
    {
        if (row < 1 || row > LXW_ROW_MAX || column < 1 || column > LXW_COL_MAX)
            fail(WorkbookError::Kind::BadCell, QStringLiteral("row %1, column %2: outside a sheet").arg(row).arg(column));
    }
};

WorkbookWriter::WorkbookWriter(const QString& fileName) : d(std::make_unique<State>())
{
    // Fails before any file is created when the library could not be loaded.
    if (!libxlsxwriter().error.isEmpty())
        fail(WorkbookError::Kind::CannotWrite, libxlsxwriter().error);
    const QFileInfo target(fileName);
    d->target = target.absoluteFilePath();
    // For the target /dir/log.xlsx, the temporary file is /dir/.log.xlsx followed by six unique
    // characters. Keeping it in the same folder lets the final rename work.
    d->temp.setFileTemplate(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                            + QStringLiteral(".XXXXXX"));
    // The file is opened only to create the unique name on disk, then closed so the library can
    // write that path itself.
    if (!d->temp.open())
        fail(WorkbookError::Kind::CannotWrite, d->temp.errorString());
    d->temp.close();
    d->tempPath = QFile::encodeName(d->temp.fileName());
    // The rows wait in files of their own until the workbook is assembled: beside the
    // workbook, not in the system's temporary folder.
    d->tempFolder = QFile::encodeName(target.absolutePath());
    lxw_workbook_options options{};
    // In constant-memory mode the library writes each row out as it goes instead of keeping whole
    // sheets in memory.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = d->tempFolder.data();
    options.use_zip64 = LXW_FALSE;
    d->book = libxlsxwriter().workbook_new_opt(d->tempPath.constData(), &options);
    // A workbook that cannot be created reports the temporary file's name as the detail.
    if (!d->book)
        fail(WorkbookError::Kind::CannotWrite, d->temp.fileName());
    d->dateFormat = libxlsxwriter().workbook_add_format(d->book);
    // Built-in format 14: the short date of the reader's own regional settings.
    libxlsxwriter().format_set_num_format_index(d->dateFormat, 14);
}

WorkbookWriter::~WorkbookWriter()
{
    if (d->book) {
        // Nothing reaches the chosen file; QTemporaryFile removes the temporary one.
        libxlsxwriter().lxw_workbook_free(d->book);
    }
}

int WorkbookWriter::addSheet(const QString& name)
{
    // The name is checked against every sheet added so far before the library sees it, so the
    // caller gets BadSheetName with the name itself.
    if (sheetNameProblem(name, d->names) != SheetNameProblem::None)
        fail(WorkbookError::Kind::BadSheetName, name);
    const QByteArray utf8 = name.toUtf8();
    lxw_worksheet* sheet = libxlsxwriter().workbook_add_worksheet(d->book, utf8.constData());
    if (!sheet)
        fail(WorkbookError::Kind::BadSheetName, name);
    d->sheets.push_back(sheet);
    d->names << name;
    // Indices count from 0 in the order sheets are added: the third sheet added is 2.
    return int(d->sheets.size()) - 1;
}

int WorkbookWriter::sheetCount() const { return int(d->sheets.size()); }

void WorkbookWriter::setText(int sheet, int row, int column, const QString& text)
{
    State::checkPlace(row, column);
    // An empty text writes nothing, which leaves the cell empty; the place has still been checked.
    if (text.isEmpty())
        return;
    if (text.size() > kMaxTextLength)
        fail(WorkbookError::Kind::BadCell,
             QStringLiteral("row %1, column %2: text of %3 characters").arg(row).arg(column).arg(text.size()));
    const QByteArray utf8 = xmlSafeUtf8(text);
    // The place becomes 0-based here: row 1, column 1 is the library's 0, 0.
    State::check(libxlsxwriter().worksheet_write_string(d->sheet(sheet), lxw_row_t(row - 1), lxw_col_t(column - 1),
                                                        utf8.constData(), nullptr),
                 row, column);
}

void WorkbookWriter::setNumber(int sheet, int row, int column, double value)
{
    State::checkPlace(row, column);
    // NaN and the infinities are refused because a workbook cell has no value for them.
    if (!std::isfinite(value))
        fail(WorkbookError::Kind::BadCell, QStringLiteral("row %1, column %2: not a number").arg(row).arg(column));
    State::check(libxlsxwriter().worksheet_write_number(d->sheet(sheet), lxw_row_t(row - 1), lxw_col_t(column - 1),
                                                        value, nullptr),
                 row, column);
}

void WorkbookWriter::setDate(int sheet, int row, int column, QDate date)
{
    State::checkPlace(row, column);
    // An invalid date leaves the cell empty, as an empty text does.
    if (!date.isValid())
        return;
    const std::optional<double> serial = serialFromDate(date);
    // A day before 1900 has no serial, so it goes in as ISO text, such as 1899-05-01.
    if (!serial) {
        setText(sheet, row, column, date.toString(Qt::ISODate));
        return;
    }
    // The date is written as a serial with the date format, so the spreadsheet program shows it as
    // a date.
    State::check(libxlsxwriter().worksheet_write_number(d->sheet(sheet), lxw_row_t(row - 1), lxw_col_t(column - 1),
                                                        *serial, d->dateFormat),
                 row, column);
}

void WorkbookWriter::setCell(int sheet, int row, int column, const Cell& cell)
{
    switch (cell.type) {
    // An empty cell writes nothing but still checks its place, so every type rejects the same bad
    // places.
    case Cell::Type::Empty:
        State::checkPlace(row, column);
        break;
    case Cell::Type::Number:
        setNumber(sheet, row, column, cell.number);
        break;
    case Cell::Type::Text:
        setText(sheet, row, column, cell.text);
        break;
    case Cell::Type::Date:
        setDate(sheet, row, column, cell.date);
        break;
    }
}

void WorkbookWriter::commit()
{
    // The book is cleared before closing, so the destructor never frees a workbook already handed
    // to workbook_close, even when the close fails.
    lxw_workbook* book = d->book;
    d->book = nullptr;
    const lxw_error error = libxlsxwriter().workbook_close(book);
    if (error != LXW_NO_ERROR)
        fail(WorkbookError::Kind::CannotWrite, QString::fromUtf8(libxlsxwriter().lxw_strerror(error)));
    // The rights of the file replaced, or those a new file gets (the temporary file is
    // private to its owner).
    struct stat existing{};
    mode_t mode;
    // An existing target keeps its permissions. Otherwise the file gets 0666 less the process
    // umask, such as 0644 under umask 022.
    if (::stat(QFile::encodeName(d->target).constData(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is set to 0 and put straight back.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(d->tempPath.constData(), mode);
    // The rename replaces the target in one step. When it fails, the temporary file is removed
    // when the writer is destroyed.
    if (std::rename(d->tempPath.constData(), QFile::encodeName(d->target).constData()) != 0)
        fail(WorkbookError::Kind::CannotWrite, QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace kt::workbook
