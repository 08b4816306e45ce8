#pragma once
// The main window: a maximised frame titled "Kilotrak" with the ribbon of commands, the
// decorative client area and a two-panel status bar. Every other window opens from here.

#include "app/menu_hooks.h"

#include <QIcon>
#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;
class QStatusBar;

namespace kt {

struct AppContext;
struct MenuCommand;
class DecorativeFill;
class Ribbon;
class RibbonGroup;
class RibbonPage;

class TForm_menu : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm_menu(AppContext& ctx, MenuHooks hooks = {}, QWidget* parent = nullptr);

    void setHooks(MenuHooks hooks) { m_hooks = std::move(hooks); }

    // The start-up checks read the logbook: while it is still opening (false), they wait, and
    // run once it is open (true) and the window is on screen. Open unless told otherwise.
    void setLogbookOpen(bool open);

Q_SIGNALS:
    // The window is on screen with its logbook open: the start-up checks come next.
    void readyForUse();

public:

    // What the options command does once the Options window has closed.
    void applyOptionsEffects(bool englishBefore);
    // What the restore command does once the restore window has closed.
    void applyRestoreEffects(bool englishBefore);

public Q_SLOTS:
    // Texts in the current language, then the start-up checks; runs at the first show and
    // at every language switch.
    void FormShow();
    // The language switch without translating the stored names (after the Options window).
    void SwitchLanguage();

    void CarnetOuvrirExecute();
    void CarnetPleinExecute();
    void CarnetEntretienExecute();
    void CarnetDepenseExecute();
    void StatRapportExecute();
    void StatCourbesExecute();
    void StatBilanExecute();
    void BaseVehiculesExecute();
    void ActionAlertesExecute();
    void ActionChauffeurExecute();
    void ActionDepenseExecute();
    void outilscalculatriceExecute();
    void outilsoptionsExecute();
    void outilssauvegardeExecute();
    void outilsrestaurationExecute();
    void outilsmiseajourExecute();
    void outilslanguesExecute();
    void helpaboutExecute();
    void helpindexExecute();
    void helprechercheExecute();
    void ActionQuitteExecute();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormCloseQuery();
    void createActions();
    void createRibbon();
    void createStatusBar();
    void applyTexts();
    void runStartupChecks();
    void windowIsUp();
    void runPendingChecks();
    void switchLanguage(bool translateNames);
    // Message 5 and false when no vehicle exists yet.
    bool needsVehicle();
    // Runs work; a database failure becomes a message and the main window stays usable.
    void guarded(const std::function<void()>& work);

    AppContext& m_ctx;
    MenuHooks m_hooks;
    bool m_shown = false;
    bool m_checksPending = false;  // the first show's checks wait for the first paint
    bool m_windowUp = false;       // painted once (or given up waiting for it)
    bool m_logbookOpen = true;
    QIcon m_languageIcons[2];  // 0: the English picture (French mode), 1: the French one

    Ribbon* mainribbon = nullptr;
    RibbonPage* RibbonPageCarnet = nullptr;
    RibbonPage* RibbonPageOutils = nullptr;
    RibbonGroup* RibbonGroupCarnet = nullptr;
    RibbonGroup* RibbonGroupStats = nullptr;
    RibbonGroup* RibbonGroupDatabase = nullptr;
    RibbonGroup* RibbonGroupLangue = nullptr;
    RibbonGroup* RibbonGroupQuitte = nullptr;
    RibbonGroup* RibbonGroupOutils = nullptr;
    RibbonGroup* RibbonGroupQuitte2 = nullptr;
    DecorativeFill* LMDFill1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* m_panel0 = nullptr;
    QLabel* m_panel1 = nullptr;

    QAction* CarnetOuvrir = nullptr;
    QAction* CarnetPlein = nullptr;
    QAction* CarnetEntretien = nullptr;
    QAction* CarnetDepense = nullptr;
    QAction* StatRapport = nullptr;
    QAction* StatCourbes = nullptr;
    QAction* StatBilan = nullptr;
    QAction* BaseVehicules = nullptr;
    QAction* ActionAlertes = nullptr;
    QAction* ActionChauffeur = nullptr;
    QAction* ActionDepense = nullptr;
    QAction* outilscalculatrice = nullptr;
    QAction* outilsoptions = nullptr;
    QAction* outilssauvegarde = nullptr;
    QAction* outilsrestauration = nullptr;
    QAction* outilsmiseajour = nullptr;
    QAction* outilslangues = nullptr;
    QAction* helpabout = nullptr;
    QAction* ActionPropos = nullptr;
    QAction* helpindex = nullptr;
    QAction* helprecherche = nullptr;
    QAction* ActionQuitte = nullptr;
};

}  // namespace kt
