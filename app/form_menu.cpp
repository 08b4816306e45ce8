/*
 * Builds and drives the main window. Actions listed by menuCommands are created and bound to their
 * handlers by name, then laid out on a two-page ribbon; applyTexts gives them captions, hints and
 * screen tips in the current language. The first run of the start-up checks waits for three
 * things: the first show, a paint or a one-second timer, and setLogbookOpen(true); readyForUse is
 * emitted just before it. Each menu handler opens its modal window inside guarded, which turns an
 * escaping database error into a message. Closing is refused until the logbook is open, then runs
 * the automatic backup hook when enabled.
 */
#include "app/form_menu.h"

#include "alerts/ui/form_alerte.h"
#include "core/app_context.h"
#include "core/database.h"
#include "core/error_messages.h"
#include "core/language_switch.h"
#include "app/menu_commands.h"
#include "core/settings_store.h"
#include "core/startup_checks.h"
#include "core/unit_labels.h"
#include "app/decorative_fill.h"
#include "app/menu_icons.h"
#include "app/program_hooks.h"
#include "app/ribbon.h"
#include "backup/ui/form_restore.h"
#include "backup/ui/form_save.h"
#include "core/ui/window_conventions.h"
#include "entries/ui/form_depense.h"
#include "entries/ui/form_entretien.h"
#include "entries/ui/form_plein.h"
#include "logbook/ui/form_list.h"
#include "about/ui/form_propos.h"
#include "options/ui/form_options.h"
#include "reference/ui/form_chauffeur.h"
#include "reference/ui/form_listedepense.h"
#include "reference/ui/form_vehicule.h"
#include "stats/ui/charts_window.h"
#include "stats/ui/form_bilan.h"
#include "stats/ui/form_rapport.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

namespace kt {

namespace {

// Desktop calculators, most common first.
const char* const kCalculators[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk",
                                    "xcalc"};

// Makes the HTML tooltip: the caption in bold, the long form of the hint, a rule, then the footer.
// Each piece is HTML-escaped, so characters such as < or & show as typed.
QString screenTip(const QString& caption, const QString& hint, const QString& footer)
{
    return QStringLiteral("<b>%1</b><br/>%2<hr/>%3")
        .arg(caption.toHtmlEscaped(), longHint(hint).toHtmlEscaped(), footer.toHtmlEscaped());
}

// Calling an empty std::function throws bad_function_call, so unset hooks are skipped.
void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

}  // namespace

// Order matters: the actions must exist before the ribbon adds them, and the status-bar labels
// before FormCreate sizes them. The texts are applied on the first show.
TForm_menu::TForm_menu(AppContext& ctx, MenuHooks hooks, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("Form_menu"));
    setWindowTitle(QStringLiteral("Kilotrak"));
    // Both icons are built once, so applyTexts can switch between index 0 (French) and index 1
    // (English).
    m_languageIcons[0] = languageIcon(0);
    m_languageIcons[1] = languageIcon(1);

    createActions();
    createRibbon();
    LMDFill1 = new DecorativeFill(this);
    LMDFill1->setObjectName(QStringLiteral("LMDFill1"));
    setCentralWidget(LMDFill1);
    createStatusBar();
    FormCreate();

    WindowOptions options;
    options.helpKey = false;  // helpindex carries F1 here
    applyWindowConventions(*this, ctx, options);
}

// Each menuCommands entry becomes a QAction owned by the window. The table maps its name to the
// member that stores the action and to the slot it triggers. ActionPropos and helpabout share
// helpaboutExecute.
void TForm_menu::createActions()
{
    // Pointers to members let one loop fill any QAction* field and connect any handler.
    struct Binding {
        QAction* TForm_menu::*action;
        void (TForm_menu::*handler)();
    };
    const QHash<QString, Binding> bindings{
        {QStringLiteral("CarnetOuvrir"), {&TForm_menu::CarnetOuvrir, &TForm_menu::CarnetOuvrirExecute}},
        {QStringLiteral("CarnetPlein"), {&TForm_menu::CarnetPlein, &TForm_menu::CarnetPleinExecute}},
        {QStringLiteral("CarnetEntretien"), {&TForm_menu::CarnetEntretien, &TForm_menu::CarnetEntretienExecute}},
        {QStringLiteral("CarnetDepense"), {&TForm_menu::CarnetDepense, &TForm_menu::CarnetDepenseExecute}},
        {QStringLiteral("StatRapport"), {&TForm_menu::StatRapport, &TForm_menu::StatRapportExecute}},
        {QStringLiteral("StatCourbes"), {&TForm_menu::StatCourbes, &TForm_menu::StatCourbesExecute}},
        {QStringLiteral("StatBilan"), {&TForm_menu::StatBilan, &TForm_menu::StatBilanExecute}},
        {QStringLiteral("BaseVehicules"), {&TForm_menu::BaseVehicules, &TForm_menu::BaseVehiculesExecute}},
        {QStringLiteral("ActionAlertes"), {&TForm_menu::ActionAlertes, &TForm_menu::ActionAlertesExecute}},
        {QStringLiteral("ActionChauffeur"), {&TForm_menu::ActionChauffeur, &TForm_menu::ActionChauffeurExecute}},
        {QStringLiteral("ActionDepense"), {&TForm_menu::ActionDepense, &TForm_menu::ActionDepenseExecute}},
        {QStringLiteral("outilscalculatrice"),
         {&TForm_menu::outilscalculatrice, &TForm_menu::outilscalculatriceExecute}},
        {QStringLiteral("outilsoptions"), {&TForm_menu::outilsoptions, &TForm_menu::outilsoptionsExecute}},
        {QStringLiteral("outilssauvegarde"), {&TForm_menu::outilssauvegarde, &TForm_menu::outilssauvegardeExecute}},
        {QStringLiteral("outilsrestauration"),
         {&TForm_menu::outilsrestauration, &TForm_menu::outilsrestaurationExecute}},
        {QStringLiteral("outilsmiseajour"), {&TForm_menu::outilsmiseajour, &TForm_menu::outilsmiseajourExecute}},
        {QStringLiteral("outilslangues"), {&TForm_menu::outilslangues, &TForm_menu::outilslanguesExecute}},
        {QStringLiteral("helpabout"), {&TForm_menu::helpabout, &TForm_menu::helpaboutExecute}},
        {QStringLiteral("ActionPropos"), {&TForm_menu::ActionPropos, &TForm_menu::helpaboutExecute}},
        {QStringLiteral("helpindex"), {&TForm_menu::helpindex, &TForm_menu::helpindexExecute}},
        {QStringLiteral("helprecherche"), {&TForm_menu::helprecherche, &TForm_menu::helprechercheExecute}},
        {QStringLiteral("ActionQuitte"), {&TForm_menu::ActionQuitte, &TForm_menu::ActionQuitteExecute}},
    };

    for (const MenuCommand& command : menuCommands()) {
        const Binding binding = bindings.value(command.name);
        auto* action = new QAction(this);
        action->setObjectName(command.name);
        action->setProperty("category", command.category);
        if (!command.shortcut.isEmpty())
            action->setShortcut(QKeySequence(command.shortcut, QKeySequence::PortableText));
        action->setIcon(commandIcon(command.name));
        // Stores the new action in the member named by the table, so the ribbon and applyTexts can
        // reach it directly.
        this->*binding.action = action;
        connect(action, &QAction::triggered, this, binding.handler);
        addAction(action);  // shortcuts work whichever page is shown
    }
}

// ActionQuitte is added three times: to the application menu and to a group on each page. A single
// QAction can back several buttons.
void TForm_menu::createRibbon()
{
    mainribbon = new Ribbon(this);
    mainribbon->setObjectName(QStringLiteral("mainribbon"));
    mainribbon->applicationMenu()->addAction(helpabout);
    mainribbon->applicationMenu()->addAction(ActionQuitte);
    mainribbon->setHelpAction(helpindex);

    // The object names given to pages and groups are the keys applyTexts looks up in
    // ribbonCaptions. A page or group renamed here would get no caption.
    RibbonPageCarnet = mainribbon->addPage(QStringLiteral("RibbonPageCarnet"));
    RibbonGroupCarnet = RibbonPageCarnet->addGroup(QStringLiteral("RibbonGroupCarnet"));
    for (QAction* a : {CarnetOuvrir, CarnetPlein, CarnetEntretien, CarnetDepense})
        RibbonGroupCarnet->addLargeAction(a);
    RibbonGroupStats = RibbonPageCarnet->addGroup(QStringLiteral("RibbonGroupStats"));
    for (QAction* a : {StatRapport, StatCourbes, StatBilan})
        RibbonGroupStats->addLargeAction(a);
    RibbonGroupDatabase = RibbonPageCarnet->addGroup(QStringLiteral("RibbonGroupDatabase"));
    for (QAction* a : {BaseVehicules, ActionAlertes, ActionChauffeur})
        RibbonGroupDatabase->addLargeAction(a);
    RibbonGroupLangue = RibbonPageCarnet->addGroup(QStringLiteral("RibbonGroupLangue"));
    RibbonGroupLangue->addLargeAction(outilslangues);
    RibbonGroupQuitte = RibbonPageCarnet->addGroup(QStringLiteral("RibbonGroupQuitte"));
    RibbonGroupQuitte->addLargeAction(ActionQuitte);

    RibbonPageOutils = mainribbon->addPage(QStringLiteral("RibbonPageOutils"));
    RibbonGroupOutils = RibbonPageOutils->addGroup(QStringLiteral("RibbonGroupOutils"));
    for (QAction* a : {outilscalculatrice, outilsoptions, outilssauvegarde, outilsrestauration, outilsmiseajour,
                       ActionDepense})
        RibbonGroupOutils->addLargeAction(a);
    RibbonGroupQuitte2 = RibbonPageOutils->addGroup(QStringLiteral("RibbonGroupQuitte2"));
    RibbonGroupQuitte2->addLargeAction(ActionQuitte);

    setMenuWidget(mainribbon);
}

// Panel 0 receives the status tip of the control under the mouse (see event), and panel 1 the
// currency label.
void TForm_menu::createStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_panel0 = new QLabel(StatusBar1);
    m_panel0->setObjectName(QStringLiteral("StatusBar1Panel0"));
    m_panel1 = new QLabel(StatusBar1);
    m_panel1->setObjectName(QStringLiteral("StatusBar1Panel1"));
    StatusBar1->addWidget(m_panel0);
    StatusBar1->addWidget(m_panel1);
    setStatusBar(StatusBar1);
}

// The caption reads "Kilotrak V.R" from programVersion V and programRelease R. The panel widths of
// 400 and 90 and the bar height of 19 go through screenScale with the screen width only when
// scaling is on.
void TForm_menu::FormCreate()
{
    // The manual follows English mode (see helpFilePath).
    mainribbon->setCaption(QStringLiteral("Kilotrak ") + m_ctx.settings.programVersion + QLatin1Char('.')
                           + m_ctx.settings.programRelease);
    const bool scaled = m_ctx.settings.scale;
    const int width = m_ctx.screen.width;
    m_panel0->setFixedWidth(scaled ? screenScale(width, 400) : 400);
    m_panel1->setFixedWidth(scaled ? screenScale(width, 90) : 90);
    if (scaled)
        StatusBar1->setFixedHeight(screenScale(width, 19));
}

// ---- show step

void TForm_menu::FormShow()
{
    // Reapplies the texts and reruns the checks, as used after a restore changed the language.
    applyTexts();
    runStartupChecks();
}

// Rewrites the window's texts for the current language. This covers the ribbon caption, the page
// and group captions, each action's text, hint, status tip and screen tip, and the language
// button's icon. It then refreshes the currency panel and calls the languageApplied hook.
void TForm_menu::applyTexts()
{
    const bool english = m_ctx.settings.english;
    mainribbon->setCaption(QStringLiteral("Kilotrak ") + m_ctx.settings.programVersion + QLatin1Char('.')
                           + m_ctx.settings.programRelease);

    for (const MenuCaption& item : ribbonCaptions()) {
        // A name is looked up first as a page, then as a group; a name matching neither is
        // skipped.
        if (auto* page = mainribbon->findChild<RibbonPage*>(item.name))
            mainribbon->setPageCaption(page, item.caption(english));
        else if (auto* group = mainribbon->findChild<RibbonGroup*>(item.name))
            group->setCaption(item.caption(english));
    }
    const QString footer = screenTipFooter(english);
    for (const MenuCommand& command : menuCommands()) {
        // Limited to direct children, which is where createActions parented the actions.
        auto* action = findChild<QAction*>(command.name, Qt::FindDirectChildrenOnly);
        const QString hint = command.hint(english);
        action->setText(command.caption(english));
        action->setProperty("hint", hint);
        action->setStatusTip(longHint(hint));
        action->setToolTip(screenTip(command.caption(english), hint, footer));
    }
    // Copies the help action's screen tip, built just above in the loop, onto the ribbon's help
    // button.
    mainribbon->helpButton()->setToolTip(helpindex->toolTip());
    outilslangues->setIcon(m_languageIcons[english ? 1 : 0]);
    outilslangues->setProperty("imageIndex", english ? 1 : 0);
    LMDFill1->setCaption(QStringLiteral("Kilotrak"));

    setHintsShown(*this, m_ctx.settings.help);
    m_panel1->setText(currencyLabel());
    if (m_hooks.languageApplied)
        m_hooks.languageApplied(english);
}

// The order is fixed. The update check comes first and stops the sequence when openUpdate returns
// true. The alert list opens next when alerts are due, then the first-vehicle prompt when the
// logbook has no vehicle.
void TForm_menu::runStartupChecks()
{
    guarded([this] {
        const AppSettings& s = m_ctx.settings;
        // The program ends when the update window hands over to the updater: nothing more opens.
        if (updateCheckDue(s.check, s.dateCheck, m_ctx.today()) && m_hooks.openUpdate && m_hooks.openUpdate())
            return;
        if (alertCheckDue(s.checkAll, m_hooks.alertsDue))
            call(m_hooks.openAlertList);
        if (!anyVehicleExists(m_ctx.db))
            call(m_hooks.firstVehiclePrompt);
    });
}

void TForm_menu::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // m_shown limits this to the first show. Later shows only pass through to QMainWindow.
    if (m_shown)
        return;
    m_shown = true;
    // The show step in two halves: the texts now, so the first paint is in the user's
    // language; the checks (which read the whole logbook) once the window is on screen and
    // the logbook open, so it appears at once and the modal windows of the checks open over
    // it. Should no paint come (a window the desktop keeps hidden), they run a moment later
    // all the same.
    applyTexts();
    m_checksPending = true;
    // A fallback for a window that gets no paint. Whichever of the timer or the first paint comes
    // first sets m_windowUp, and the later one finds the checks done.
    QTimer::singleShot(1000, this, &TForm_menu::windowIsUp);
}

void TForm_menu::setLogbookOpen(bool open)
{
    m_logbookOpen = open;
    // Queued, so the checks wait for the event loop instead of running inside the caller. Without
    // the other two flags, runPendingChecks just returns.
    if (open)
        QMetaObject::invokeMethod(this, &TForm_menu::runPendingChecks, Qt::QueuedConnection);
}

void TForm_menu::windowIsUp()
{
    m_windowUp = true;
    runPendingChecks();
}

void TForm_menu::runPendingChecks()
{
    if (!m_checksPending || !m_windowUp || !m_logbookOpen)
        return;
    // Cleared before anything else, so a later trigger from the timer, a paint or setLogbookOpen
    // returns early.
    m_checksPending = false;
    // Emitted before the checks, since their modal windows block until closed.
    Q_EMIT readyForUse();
    runStartupChecks();
}

bool TForm_menu::event(QEvent* event)
{
    // Queued rather than called, so the checks' modal windows open after this paint has finished.
    if (event->type() == QEvent::Paint && m_checksPending && !m_windowUp)
        QMetaObject::invokeMethod(this, &TForm_menu::windowIsUp, Qt::QueuedConnection);
    // Hints of the control under the mouse go to panel 0, not over the whole bar.
    if (event->type() == QEvent::StatusTip) {
        m_panel0->setText(static_cast<QStatusTipEvent*>(event)->tip());
        // Accepting the event keeps QMainWindow from showing the tip across the whole bar.
        return true;
    }
    return QMainWindow::event(event);
}

// ---- closing

void TForm_menu::closeEvent(QCloseEvent* event)
{
    // Closing waits for the logbook, still opening in the first moments: the automatic
    // backup of the close reads it.
    if (!m_logbookOpen) {
        // Ignoring the event leaves the window open. The user must close it again once the logbook
        // is open.
        event->ignore();
        return;
    }
    FormCloseQuery();
    event->accept();
}

void TForm_menu::FormCloseQuery()
{
    // The backup hook runs only when automatic backup on close is enabled in the settings.
    if (m_ctx.settings.saveAuto)
        call(m_hooks.autoBackup);
}

void TForm_menu::ActionQuitteExecute()
{
    // The last vehicle is stored under Options/Lastcar only when one is set. close() then goes
    // through closeEvent, so quitting before the logbook opens writes this value but leaves the
    // window open.
    if (!m_ctx.settings.lastCar.isEmpty())
        m_ctx.store.writeString(QStringLiteral("Options"), QStringLiteral("Lastcar"), m_ctx.settings.lastCar);
    close();
}

// ---- language

void TForm_menu::outilslanguesExecute() { switchLanguage(true); }

void TForm_menu::SwitchLanguage() { switchLanguage(false); }

// Toggles English mode. The ribbon button also rewrites the stored names, while SwitchLanguage,
// used after the options window, only changes the texts.
void TForm_menu::switchLanguage(bool translateNames)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The new language is only computed here. It is stored after the translation succeeds, so a
    // failure leaves the settings as they were.
    const bool english = !m_ctx.settings.english;
    if (translateNames) {
        try {
            translateStoredNames(m_ctx.db, english);
        } catch (const fb::DatabaseError& error) {
            // Nothing was rewritten (one transaction): stay in the current language.
            QApplication::restoreOverrideCursor();
            m_ctx.message(0, m_ctx.tr2(QStringLiteral("Impossible de traduire les noms enregistrés : "),
                                       QStringLiteral("The stored names could not be translated: "))
                                 + error.message());
            return;
        }
    }
    // Set before applyTexts, which reads the setting to pick every caption.
    m_ctx.settings.english = english;
    applyTexts();
    // The wait cursor must not hang over the windows the start-up checks may open.
    QApplication::restoreOverrideCursor();
    // Recorded before the checks, so a list window they open already uses its built-in
    // columns captioned in the new language.
    recordLanguageChoice(m_ctx.store, english);
    // The checks run again, so the alerts and the first-vehicle prompt appear in the new language.
    runStartupChecks();
}

// ---- options and restore

void TForm_menu::applyOptionsEffects(bool englishBefore)
{
    setHintsShown(*this, m_ctx.settings.help);
    // The options window may have flipped the flag itself. It is reset to the old value so that
    // SwitchLanguage toggles it to the new one and reapplies the texts, without rewriting stored
    // names.
    if (m_ctx.settings.english != englishBefore) {
        m_ctx.settings.english = englishBefore;  // SwitchLanguage inverts it again
        SwitchLanguage();
    }
    m_panel1->setText(currencyLabel());
}

void TForm_menu::applyRestoreEffects(bool englishBefore)
{
    // Only a language change after the restore triggers FormShow, which reapplies the texts and
    // reruns the checks.
    if (m_ctx.settings.english != englishBefore)
        FormShow();
}

// ---- commands

void TForm_menu::guarded(const std::function<void()>& work)
{
    // A window may have left the logbook closed (a failed reopen) or the file may have gone:
    // an escaping engine error would end the program.
    try {
        work();
    } catch (const fb::DatabaseError& e) {
        // databaseErrorMessage words the engine's message in the current language. The work stops
        // where the error was thrown.
        m_ctx.message(0, databaseErrorMessage(e.message(), m_ctx.english()));
    }
}

bool TForm_menu::needsVehicle()
{
    // A vehicle must exist for the fill-up, maintenance and expense windows. Otherwise message 5
    // is shown and false stops the caller.
    if (anyVehicleExists(m_ctx.db))
        return true;
    m_ctx.message(5);
    return false;
}

// The commands below open windows that come with their own subsystems; each handler already
// does what precedes its window.

void TForm_menu::CarnetOuvrirExecute()
{
    m_ctx.session.currentRecordKey = 0;
    guarded([this] {
        // A stack window: exec blocks until it closes, and the window is destroyed when the lambda
        // ends.
        TForm_list window(m_ctx, this);
        window.exec();
    });
}

void TForm_menu::CarnetPleinExecute()
{
    guarded([this] {
        if (!needsVehicle())
            return;
        TForm_plein window(m_ctx, this);
        window.exec();
    });
}

void TForm_menu::CarnetEntretienExecute()
{
    guarded([this] {
        if (!needsVehicle())
            return;
        TForm_entretien window(m_ctx, this);
        window.exec();
    });
}

void TForm_menu::CarnetDepenseExecute()
{
    guarded([this] {
        if (!needsVehicle())
            return;
        TForm_depense window(m_ctx, this);
        window.exec();
    });
}

void TForm_menu::StatRapportExecute()
{
    guarded([this] {
        TForm_rapport window(m_ctx, this);
        window.exec();
    });
}

void TForm_menu::StatCourbesExecute()
{
    guarded([this] { openChartsWindow(m_ctx, this); });
}

void TForm_menu::StatBilanExecute()
{
    guarded([this] {
        TForm_bilan window(m_ctx, this);
        window.exec();
    });
}

void TForm_menu::BaseVehiculesExecute()
{
    guarded([this] {
        TForm_vehicule window(m_ctx, this);
        window.exec();
    });
}

void TForm_menu::ActionAlertesExecute()
{
    guarded([this] {
        TForm_alerte window(m_ctx, this);
        window.exec();
    });
}

void TForm_menu::ActionChauffeurExecute()
{
    guarded([this] {
        TForm_chauffeur window(m_ctx, this);
        window.exec();
    });
}

void TForm_menu::ActionDepenseExecute()
{
    guarded([this] {
        TForm_listedepense window(m_ctx, this);
        window.exec();
    });
}

void TForm_menu::outilsoptionsExecute()
{
    // Read before the window runs, since the options window may change it. The inner block
    // destroys the window before its effects are applied.
    const bool englishBefore = m_ctx.settings.english;
    {
        TForm_options window(m_ctx, this);
        window.exec();
    }
    applyOptionsEffects(englishBefore);
}

void TForm_menu::outilssauvegardeExecute()
{
    // Every other window is modal, so none is open here.
    guarded([this] {
        TForm_save window(m_ctx, this);
        window.exec();
    });
}

void TForm_menu::outilsrestaurationExecute()
{
    // Captured outside guarded, so applyRestoreEffects compares against the language from before
    // the restore, even after a caught database error.
    const bool englishBefore = m_ctx.settings.english;
    guarded([this] {
        TForm_restore window(m_ctx, this);
        window.exec();
    });
    applyRestoreEffects(englishBefore);
}

void TForm_menu::outilsmiseajourExecute() { runUpdateWindow(m_ctx, this); }

void TForm_menu::helpaboutExecute()
{
    TForm_propos window(m_ctx, this);
    window.exec();
}

// Tries the names in the order of kCalculators, finding each on PATH, and starts the first one
// found as a detached process.
void TForm_menu::outilscalculatriceExecute()
{
    // No calculator installed: nothing happens, as with a missing program on any desktop.
    for (const char* name : kCalculators) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty()) {
            QProcess::startDetached(program, {});
            return;
        }
    }
}

void TForm_menu::helpindexExecute() { openHelp(m_ctx.settings); }

void TForm_menu::helprechercheExecute()
{
    // A browser takes no keyword request: the manual opens at its start, where the browser's
    // own search is at hand.
    openHelp(m_ctx.settings);
}

}  // namespace kt
