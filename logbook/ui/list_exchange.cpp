// The logbook list's export and import commands: their file dialogs, the overwrite question,
// and the list rebuilt after an import.

#include "core/app_context.h"
#include "core/database.h"
#include "core/error_messages.h"
#include "entries/fill_up_texts.h"
#include "entries/ui/entry_widgets.h"
#include "logbook/app_import.h"
#include "logbook/logbook_repository.h"
#include "logbook/ui/form_csvimport.h"
#include "logbook/ui/form_list.h"
#include "logbook/workbook_export.h"
#include "logbook/workbook_import.h"
#include "logbook/workbook_messages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace kt {

namespace {

// The wait cursor while the work runs; gone before any message shows.
class WaitCursor {
public:
    // Each constructor pushes one override cursor on the application's cursor stack, and m_on
    // records that this object still owes the matching restore.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { release(); }
    // Callers release the cursor before showing a message box so the user is not left with a wait
    // cursor. The flag makes the destructor's later call do nothing, so the stack is popped only
    // once per object.
    void release()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

// The dialog is a child of parent, so it lives as long as the list window and is reused for each
// export or import. Save mode accepts any name, while open mode accepts only a file that exists.
QFileDialog* fileDialog(QWidget* parent, const char* name, const QString& title, const QStringList& filters,
                        QFileDialog::AcceptMode mode)
{
    auto* dialog = new QFileDialog(parent, title);
    dialog->setObjectName(QLatin1String(name));
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The window asks its own question before replacing a file.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // The types read "Fichier Excel" and "Tous", the patterns (capitals included) kept out of sight.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(filters);
    return dialog;
}

// The file the dialog gave, the current folder being kept whatever the user does.
QString chooseFile(QFileDialog* dialog)
{
    const QString folder = QDir::currentPath();
    const bool accepted = dialog->exec() == QDialog::Accepted;
    QDir::setCurrent(folder);
    const QStringList files = dialog->selectedFiles();
    // A cancelled dialog yields an empty string even when selectedFiles still holds a name. The
    // callers take an empty result as "do nothing".
    return accepted && !files.isEmpty() ? files.first() : QString();
}

}  // namespace

void TForm_list::buildExchange()
{
    // The workbook pattern is shared by both dialogs. The import dialog adds the CSV and text
    // types handled by detectAppImportFormat.
    const QString workbooks = QStringLiteral(" (*.xls *.xlsx *.XLS *.XLSX)");
    ExportDialog = fileDialog(this, "ExportDialog", m_ctx.tr2(QStringLiteral("Export"), QStringLiteral("Export to a file")),
                              {m_ctx.tr2(QStringLiteral("Fichier Excel"), QStringLiteral("Excel Files")) + workbooks,
                               m_ctx.tr2(QStringLiteral("Tous"), QStringLiteral("All")) + QStringLiteral(" (*)")},
                              QFileDialog::AcceptSave);
    ImportDialog = fileDialog(
        this, "ImportDialog", m_ctx.tr2(QStringLiteral("Import d'un fichier"), QStringLiteral("Import a file")),
        {m_ctx.tr2(QStringLiteral("Fichier Excel"), QStringLiteral("Excel Files")) + workbooks,
         m_ctx.tr2(QStringLiteral("Export d'application (Fuelio, Fuelly, CSV)"),
                   QStringLiteral("App export (Fuelio, Fuelly, CSV)"))
             + QStringLiteral(" (*.csv *.CSV *.txt)"),
         m_ctx.tr2(QStringLiteral("Tous les fichiers"), QStringLiteral("All files")) + QStringLiteral(" (*)")},
        QFileDialog::AcceptOpen);
    // The actions must already exist when this runs, since the connections are made to them here.
    connect(Exporter1, &QAction::triggered, this, &TForm_list::Exporter1Click);
    connect(Importer1, &QAction::triggered, this, &TForm_list::Importer1Click);
}

void TForm_list::Exporter1Click()
{
    const QString chosen = chooseFile(ExportDialog);
    if (chosen.isEmpty())
        return;
    // Whatever type the dialog showed, the workbook is written, as .xlsx.
    const QString fileName = workbookFileName(chosen);
    // Only a file that opens for reading triggers the question. Declining leaves the file
    // untouched and writes nothing.
    QFile existing(fileName);
    if (existing.open(QIODevice::ReadOnly)) {
        existing.close();
        if (!m_ctx.ask(overwriteQuestion(fileName, m_ctx.english())))
            return;
    }
    // On success the destructor restores the cursor. In each catch the cursor is released first so
    // the error message shows with the normal cursor.
    WaitCursor wait;
    try {
        // An empty logbook writes no file and shows no message either.
        if (logbookHasRows(m_ctx.db))
            exportLogbook(m_ctx.db, fileName, unitsOf(m_ctx.settings));
    } catch (const workbook::WorkbookError& e) {
        wait.release();
        m_ctx.message(0, workbookWriteErrorMessage(e, fileName, m_ctx.english()));
    } catch (const fb::DatabaseError& e) {
        wait.release();
        m_ctx.message(0, databaseErrorMessage(e.message(), m_ctx.english()));
    }
}

void TForm_list::Importer1Click()
{
    const QString fileName = chooseFile(ImportDialog);
    if (fileName.isEmpty())
        return;
    // The detected format picks one of three paths: an unknown file gets a message, another app's
    // export goes to importAppFile, and a workbook is read right here.
    const AppImportFormat format = detectAppImportFormat(fileName);
    if (format == AppImportFormat::Unknown) {
        m_ctx.message(0, notAWorkbookNameMessage(fileName, m_ctx.english()));
        return;
    }
    if (format != AppImportFormat::Workbook) {
        importAppFile(fileName, format);
        return;
    }
    WaitCursor wait;
    ImportCounts counts;
    try {
        // The whole workbook is read before anything is written, so a read error here leaves the
        // database unchanged.
        counts = importLogbook(m_ctx.db, fileName);
    } catch (const workbook::WorkbookError& e) {
        wait.release();
        m_ctx.message(0, workbookReadErrorMessage(e, fileName, m_ctx.english()));
        return;
    } catch (const fb::DatabaseError& e) {
        wait.release();
        m_ctx.message(0, databaseErrorMessage(e.message(), m_ctx.english()));
        return;
    }
    wait.release();
    // When no row was imported the tables are not reopened and the list stays as it was.
    if (!counts.anyImported()) {
        m_ctx.message(0, nothingImportedMessage(m_ctx.english()));
        return;
    }
    // The counts, error counts included, are reported before the tables are reopened and the list
    // is rebuilt from them.
    m_ctx.message(0, importCountsMessage(counts, m_ctx.english()));
    try {
        m_ctx.db.closeTables();
        m_ctx.db.openTables();
        rebuildAfterImport();
    } catch (const fb::DatabaseError& e) {
        m_ctx.message(0, databaseErrorMessage(e.message(), m_ctx.english()));
    }
}

void TForm_list::importAppFile(const QString& fileName, AppImportFormat format)
{
    const bool english = m_ctx.english();
    // The mapping is set only for a plain CSV, after the user has matched its columns. The other
    // app formats pass a null mapping, and cancelling the column dialog ends the import before
    // anything is written.
    std::optional<PlainCsvMapping> mapping;
    try {
        if (format == AppImportFormat::PlainCsv) {
            const PlainCsvTable table = readPlainCsvFile(fileName, english);
            TForm_csvimport columns(m_ctx, table, this);
            if (columns.exec() != QDialog::Accepted)
                return;
            mapping = columns.mapping();
        }
        // The cursor lives inside the try block, so unwinding to either catch restores it before
        // the error message shows.
        WaitCursor wait;
        const AppImportResult result =
            importAppExport(m_ctx.db, fileName, format, unitsOf(m_ctx.settings), mapping ? &*mapping : nullptr);
        wait.release();
        // When nothing was imported the report still follows, behind a line saying so, so the user
        // can see why each row was refused.
        m_ctx.message(0, result.anyImported() ? appImportReport(result, english)
                                              : nothingImportedMessage(english) + QLatin1Char('\n')
                                                    + appImportReport(result, english));
        if (!result.anyImported())
            return;
    } catch (const AppImportError& e) {
        m_ctx.message(0, e.message());
        return;
    } catch (const fb::DatabaseError& e) {
        m_ctx.message(0, databaseErrorMessage(e.message(), english));
        return;
    }
    try {
        m_ctx.db.closeTables();
        m_ctx.db.openTables();
        rebuildAfterImport();
    } catch (const fb::DatabaseError& e) {
        m_ctx.message(0, databaseErrorMessage(e.message(), english));
    }
}

// After an import the list shows the first vehicle by sorted name with the first kind option, and
// then the years and rows are refilled. With no vehicles the combo box is left with no selection
// and m_listedVehicle is empty, because value(0) returns an empty string.
void TForm_list::rebuildAfterImport()
{
    m_vehicleNames = sortedVehicleNames(m_ctx.db);
    liste_vehicules->clear();
    liste_vehicules->addItems(m_vehicleNames);
    liste_vehicules->setCurrentIndex(m_vehicleNames.isEmpty() ? -1 : 0);
    m_listedVehicle = m_vehicleNames.value(0);
    type_liste->setItemIndex(0);
    fillYears();
    Affiche();
}

}  // namespace kt
