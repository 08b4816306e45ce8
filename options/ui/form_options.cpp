/*
 * Shows the options dialog on four tab pages built by the build...Page methods. showValues fills
 * the pages from optionsFromSettings; on OK, readValues collects them into an OptionsForm that
 * applyOptions stores. The function members openUrl, chooseFolder, printerSetup and startProgram
 * hold the dialog's outside actions and are set in the constructor to Qt services. The click
 * handlers only show, hide or enable widgets or hand over to outside programs, except
 * BitBtn1Click, which changes the store at once without waiting for OK.
 */
#include "options/ui/form_options.h"

#include "core/app_context.h"
#include "core/settings_store.h"
#include "core/ui/dialog_buttons.h"
#include "core/ui/report_output.h"
#include "core/ui/window_conventions.h"
#include "core/unit_labels.h"
#include "entries/ui/entry_widgets.h"
#include "options/desktop_tools.h"
#include "options/options_values.h"
#include "platform/report/ui/report_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace kt {

namespace {

// Sets the Qt object name and returns the same widget, so creating and naming fit in one
// expression.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A named combo box holding the items in the given order. Callers rely on that order: index 1
// means English, Miles, Gallons or Http.
QComboBox* choices(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = named(new QComboBox(parent), name);
    box->addItems(items);
    return box;
}

}  // namespace

// Every page widget exists before showValues runs, which matters because showValues calls handlers
// that touch widgets on three pages. Window conventions come last, with onOk running the same path
// as the OK button.
TForm_options::TForm_options(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_options"));
    setWindowTitle(ctx.tr2(QStringLiteral("Options de Kilotrak"), QStringLiteral("Kilotrak options")));

    // Default outside actions, each going straight to the Qt service it wraps; the pages reach
    // them only through these members.
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    chooseFolder = [this](const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(this, title, start);
    };
    // The page setup dialog opens only when printSystemReady allows it; otherwise the Setup button
    // does nothing.
    printerSetup = [this] {
        if (printSystemReady(m_ctx))
            report::printerPageSetup(this);
    };
    startProgram = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };

    // Tab order is Main, Printer, Units, Internet; the Internet title is the same in both
    // languages.
    Tableau = named(new QTabWidget(this), "Tableau");
    Tableau->addTab(buildMainPage(), ctx.tr2(QStringLiteral("Général"), QStringLiteral("Main")));
    Tableau->addTab(buildPrinterPage(), ctx.tr2(QStringLiteral("Impression"), QStringLiteral("Printer")));
    Tableau->addTab(buildUnitsPage(), ctx.tr2(QStringLiteral("Unités"), QStringLiteral("Units")));
    Tableau->addTab(buildInternetPage(), QStringLiteral("Internet"));
    Tableau->setCurrentIndex(0);

    const DialogButtons dialogButtons = makeDialogButtons(this, ctx.english());
    LMDShapeButton1 = dialogButtons.ok;
    LMDShapeButton2 = dialogButtons.cancel;
    LMDShapeButton3 = dialogButtons.help;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tableau, 1);
    layout->addLayout(dialogButtons.row);

    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_options::LMDShapeButton1Click);
    connect(LMDShapeButton2, &QPushButton::clicked, this, &QDialog::reject);
    // The help button and the window conventions both use help context 12. The lambda captures the
    // settings by pointer, not by copy.
    const AppSettings* settings = &ctx.settings;
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings] { openHelp(*settings, 12); });

    // Runs only after all four pages exist, since it sets widgets on each of them.
    showValues(optionsFromSettings(ctx.settings, ctx.store));

    WindowOptions options;
    options.helpContext = 12;
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, ctx, options);
}

// Creates the Main page's widgets as members, lays them out in two columns and connects their
// signals. The browse lambdas write a folder only when the dialog returned one, so a cancelled
// choice leaves the field as it was.
QWidget* TForm_options::buildMainPage()
{
    const AppContext& c = m_ctx;
    auto* page = named(new QWidget, "TabGeneral");

    select_scale = named(new QCheckBox(c.tr2(QStringLiteral("Affichage proportionnel à la définition de l'écran"),
                                             QStringLiteral("Scale windows with screen resolution")),
                                       page),
                         "select_scale");
    // Index 0 is 4/3 and index 1 is 16/9, which readValues turns into ecran169.
    type_ecran = named(new RadioGroup(c.english() ? QStringList{QStringLiteral("Screen 4/3"), QStringLiteral("Screen 16/9")}
                                                  : QStringList{QStringLiteral("Ecran 4/3"), QStringLiteral("Ecran 16/9")},
                                      page),
                       "type_ecran");
    tous_vehicule = named(new QCheckBox(c.tr2(QStringLiteral("Alerte sur tous les véhicules à l'ouverture de Kilotrak"),
                                              QStringLiteral("Check reminders for all vehicles when Kilotrak starts")),
                                        page),
                          "tous_vehicule");
    select_aide = named(new QCheckBox(c.tr2(QStringLiteral("Affichage des bulles d'aide"),
                                            QStringLiteral("Display help hints")),
                                      page),
                        "select_aide");
    select_compress = named(new QCheckBox(c.tr2(QStringLiteral("Compression des sauvegardes"),
                                                QStringLiteral("Compress backup data")),
                                          page),
                            "select_compress");
    select_verif = named(new QCheckBox(c.tr2(QStringLiteral("Vérification automatique des mises à jour"),
                                             QStringLiteral("Check automatically for new version")),
                                       page),
                         "select_verif");
    Label_langue = named(new QLabel(c.tr2(QStringLiteral("Langue :"), QStringLiteral("Language :")), page),
                         "Label_langue");
    // Item 0 is French and item 1 English in both languages; only the labels differ.
    liste_langue = choices(page, "liste_langue",
                           c.english() ? QStringList{QStringLiteral("French"), QStringLiteral("English")}
                                       : QStringList{QStringLiteral("Français"), QStringLiteral("Anglais")});
    Label_langue->setBuddy(liste_langue);

    BitBtn1 = named(new QPushButton(c.tr2(QStringLiteral("Position des colonnes par défaut"),
                                          QStringLiteral("Default position of columns")),
                                    page),
                    "BitBtn1");
    // The English window has always shown the French design text here.
    Label1 = named(new QLabel(c.english() ? QStringLiteral("Ce bouton permet d'effacer la position des champs dans les "
                                                           "liste afin de revenir au positionnement par défaut.")
                                          : QStringLiteral("Ce bouton permet d'effacer la position des champs dans les "
                                                           "listes afin de revenir au positionnement par défaut."),
                              page),
                   "Label1");
    Label1->setWordWrap(true);

    Label_base = named(new QLabel(c.tr2(QStringLiteral("Emplacement des bases :"), QStringLiteral("Databases directory :")),
                                  page),
                       "Label_base");
    // The database folder can be typed freely here, while the backup folder below is read-only.
    dir_list = named(new QLineEdit(page), "dir_list");
    Label_base->setBuddy(dir_list);
    dir_list_browse = named(new QToolButton(page), "dir_list_browse");
    dir_list_browse->setText(QStringLiteral("…"));
    dir_list_browse->setToolTip(c.tr2(QStringLiteral("Choisir le dossier"), QStringLiteral("Choose the folder")));
    Button2 = named(new QPushButton(c.tr2(QStringLiteral("Explorer"), QStringLiteral("Browse")), page), "Button2");
    note_base = named(new QLabel(page), "note_base");
    note_base->setWordWrap(true);

    select_save = named(new QCheckBox(c.tr2(QStringLiteral("Sauvegarde des bases de données à la fermeture de Kilotrak"),
                                            QStringLiteral("Backup databases when Kilotrak stops")),
                                      page),
                        "select_save");
    repertoire = named(new QLineEdit(page), "repertoire");
    repertoire->setReadOnly(true);  // chosen with its browse button only
    repertoire_browse = named(new QToolButton(page), "repertoire_browse");
    repertoire_browse->setText(QStringLiteral("…"));
    repertoire_browse->setToolTip(dir_list_browse->toolTip());
    Label4 = named(new QLabel(c.tr2(QStringLiteral("Nombre de sauvegardes conservées :"),
                                    QStringLiteral("Number of backup available :")),
                              page),
                   "Label4");
    nb_backup = named(new QSpinBox(page), "nb_backup");
    Label4->setBuddy(nb_backup);

    // Not auto-default, so Enter pressed while one of them has focus does not click it in place of
    // the dialog's default button.
    for (QPushButton* b : {BitBtn1, Button2})
        b->setAutoDefault(false);

    // Left: display and start-up; right: lists, folders and backups.
    auto* left = new QVBoxLayout;
    left->addWidget(select_scale);
    left->addWidget(type_ecran);
    left->addWidget(tous_vehicule);
    left->addWidget(select_aide);
    left->addWidget(select_compress);
    left->addWidget(select_verif);
    auto* language = new QHBoxLayout;
    language->addWidget(Label_langue);
    language->addWidget(liste_langue, 1);
    left->addLayout(language);
    left->addStretch();

    auto* columns = new QGroupBox(page);
    auto* columnsLayout = new QVBoxLayout(columns);
    columnsLayout->addWidget(BitBtn1);
    columnsLayout->addWidget(Label1);

    // Room for a usual folder path.
    const int pathWidth = dir_list->fontMetrics().averageCharWidth() * 34;
    dir_list->setMinimumWidth(pathWidth);
    repertoire->setMinimumWidth(pathWidth);

    auto* base = new QHBoxLayout;
    base->addWidget(dir_list, 1);
    base->addWidget(dir_list_browse);
    base->addWidget(Button2);
    auto* saveFolder = new QHBoxLayout;
    saveFolder->addWidget(repertoire, 1);
    saveFolder->addWidget(repertoire_browse);
    auto* kept = new QHBoxLayout;
    kept->addWidget(Label4);
    kept->addWidget(nb_backup);
    kept->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(columns);
    right->addWidget(Label_base);
    right->addLayout(base);
    right->addWidget(note_base);
    right->addWidget(select_save);
    right->addLayout(saveFolder);
    right->addLayout(kept);
    right->addStretch();

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addSpacing(12);
    layout->addLayout(right, 1);

    connect(select_scale, &QCheckBox::clicked, this, &TForm_options::select_scaleClick);
    connect(select_save, &QCheckBox::clicked, this, &TForm_options::select_saveClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm_options::BitBtn1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_options::Button2Click);
    // The note is refreshed on every text change, including when the browse button sets the text.
    connect(dir_list, &QLineEdit::textChanged, this, &TForm_options::updateBaseNote);
    connect(dir_list_browse, &QToolButton::clicked, this, [this] {
        // The label's text becomes the folder dialog's title, and the field's current text its
        // starting folder.
        const QString folder = chooseFolder(Label_base->text(), dir_list->text());
        if (!folder.isEmpty())
            dir_list->setText(folder);
    });
    connect(repertoire_browse, &QToolButton::clicked, this, [this] {
        // The backup check box text serves as this dialog's title.
        const QString folder = chooseFolder(select_save->text(), repertoire->text());
        if (!folder.isEmpty())
            repertoire->setText(folder);
    });
    return page;
}

// A Yes/No group in which index 0 means preview on, next to a button that hands over to the
// printer page setup.
QWidget* TForm_options::buildPrinterPage()
{
    const AppContext& c = m_ctx;
    auto* page = named(new QWidget, "TabPrinter");
    preview_option = named(new RadioGroup(c.english() ? QStringList{QStringLiteral("Yes"), QStringLiteral("No")}
                                                      : QStringList{QStringLiteral("Oui"), QStringLiteral("Non")},
                                          page),
                           "preview_option");
    // Only the title of the group changes with the language; the item order stays Yes, No.
    preview_option->setTitle(c.tr2(QStringLiteral("Prévisualisation"), QStringLiteral("Preview before printing")));
    BitBtn4 = named(new QPushButton(c.tr2(QStringLiteral("Configuration"), QStringLiteral("Setup")), page), "BitBtn4");
    BitBtn4->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(preview_option);
    row->addWidget(BitBtn4, 0, Qt::AlignTop);
    row->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addStretch();

    connect(BitBtn4, &QPushButton::clicked, this, &TForm_options::BitBtn4Click);
    return page;
}

// Item order matters here: index 1 means Miles or Gallons. The currency is only shown; BitBtn2
// hands over to the desktop's regional settings instead of changing it here.
QWidget* TForm_options::buildUnitsPage()
{
    const AppContext& c = m_ctx;
    auto* page = named(new QWidget, "TabUnits");
    Label_distance = named(new QLabel(QStringLiteral("Distances"), page), "Label_distance");
    liste_distance = choices(page, "liste_distance", {QStringLiteral("Kms"), QStringLiteral("Miles")});
    Label_distance->setBuddy(liste_distance);
    Label_volume = named(new QLabel(QStringLiteral("Volumes"), page), "Label_volume");
    liste_volume = choices(page, "liste_volume",
                           c.english() ? QStringList{QStringLiteral("Liters"), QStringLiteral("Gallons")}
                                       : QStringList{QStringLiteral("Litres"), QStringLiteral("Gallons")});
    Label_volume->setBuddy(liste_volume);
    // The currency text is set once, when the page is built, and no shown code refreshes it while
    // the dialog is open.
    Label2 = named(new QLabel(QStringLiteral("Devise : ") + currencyLabel(), page), "Label2");
    BitBtn2 = named(new QPushButton(QStringLiteral("Modifier"), page), "BitBtn2");
    BitBtn2->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(Label_distance, 0, 0);
    grid->addWidget(liste_distance, 0, 1);
    grid->addWidget(Label_volume, 1, 0);
    grid->addWidget(liste_volume, 1, 1);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(BitBtn2, 2, 1, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();

    connect(BitBtn2, &QPushButton::clicked, this, &TForm_options::BitBtn2Click);
    return page;
}

// liste_version stays hidden, but showValues and readValues still pass the protocol through it, so
// OK writes the stored Ftp or Http choice back unchanged.
QWidget* TForm_options::buildInternetPage()
{
    const AppContext& c = m_ctx;
    auto* page = named(new QWidget, "TabInternet");
    liste_version = choices(page, "liste_version", {QStringLiteral("Ftp"), QStringLiteral("Http")});
    liste_version->setVisible(false);
    select_proxy = named(new QCheckBox(c.tr2(QStringLiteral("Connexion internet via proxy"),
                                             QStringLiteral("Internet connection through proxy")),
                                       page),
                         "select_proxy");
    Label_adresse = named(new QLabel(c.tr2(QStringLiteral("Adresse du proxy :"), QStringLiteral("Proxy address :")), page),
                          "Label_adresse");
    select_adresseproxy = named(new QLineEdit(page), "select_adresseproxy");
    Label_port = named(new QLabel(QStringLiteral("Port :"), page), "Label_port");
    select_port = named(new QLineEdit(page), "select_port");
    // Only digits can be typed. An empty port is allowed, and applyOptions stores it as None.
    select_port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), select_port));
    Label_login = named(new QLabel(c.tr2(QStringLiteral("Utilisateur :"), QStringLiteral("Login :")), page), "Label_login");
    select_login = named(new QLineEdit(page), "select_login");
    Label_password = named(new QLabel(c.tr2(QStringLiteral("Mot de passe :"), QStringLiteral("Password :")), page),
                           "Label_password");
    select_password = named(new QLineEdit(page), "select_password");
    // The password is masked on screen only; readValues returns it as typed.
    select_password->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(Label_adresse, select_adresseproxy);
    form->addRow(Label_port, select_port);
    form->addRow(Label_login, select_login);
    form->addRow(Label_password, select_password);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(select_proxy);
    layout->addLayout(form);
    layout->addStretch();

    connect(select_proxy, &QCheckBox::clicked, this, &TForm_options::select_proxyClick);
    return page;
}

// Sets each widget from the form with the same index rules readValues reads back. It then calls
// the three handlers and updateBaseNote, because setChecked made in code does not emit clicked,
// and setText emits textChanged only when the text changes.
void TForm_options::showValues(const OptionsForm& f)
{
    select_scale->setChecked(f.scale);
    type_ecran->setItemIndex(f.ecran169 ? 1 : 0);
    tous_vehicule->setChecked(f.checkAll);
    select_aide->setChecked(f.help);
    select_compress->setChecked(f.compress);
    select_verif->setChecked(f.check);
    dir_list->setText(f.databaseFolder);
    select_save->setChecked(f.saveAuto);
    repertoire->setText(f.savePath);
    // The number field takes whatever is stored, so OK without a change writes it back as it was.
    nb_backup->setRange(std::min(0, f.nbSaveAuto), std::max(999, f.nbSaveAuto));
    nb_backup->setValue(f.nbSaveAuto);
    liste_langue->setCurrentIndex(f.english ? 1 : 0);
    // Inverted on purpose: index 0 is Yes.
    preview_option->setItemIndex(f.preview ? 0 : 1);
    liste_distance->setCurrentIndex(f.miles ? 1 : 0);
    liste_volume->setCurrentIndex(f.gallons ? 1 : 0);
    liste_version->setCurrentIndex(f.http ? 1 : 0);
    select_proxy->setChecked(f.proxy);
    select_adresseproxy->setText(f.proxyUrl);
    select_port->setText(f.proxyPort);
    select_login->setText(f.proxyLogin);
    select_password->setText(f.proxyPassword);
    select_scaleClick();
    select_saveClick();
    select_proxyClick();
    updateBaseNote();
}

// Reads every widget back with the index rules showValues used. Texts are taken as typed, with no
// trimming or None markers; applyOptions converts them.
OptionsForm TForm_options::readValues() const
{
    OptionsForm f;
    f.scale = select_scale->isChecked();
    f.ecran169 = type_ecran->itemIndex() == 1;
    f.checkAll = tous_vehicule->isChecked();
    f.help = select_aide->isChecked();
    f.compress = select_compress->isChecked();
    f.check = select_verif->isChecked();
    f.databaseFolder = dir_list->text();
    f.saveAuto = select_save->isChecked();
    f.savePath = repertoire->text();
    f.nbSaveAuto = nb_backup->value();
    f.english = liste_langue->currentIndex() == 1;
    f.preview = preview_option->itemIndex() == 0;
    f.miles = liste_distance->currentIndex() == 1;
    f.gallons = liste_volume->currentIndex() == 1;
    f.http = liste_version->currentIndex() == 1;
    f.proxy = select_proxy->isChecked();
    f.proxyUrl = select_adresseproxy->text();
    f.proxyPort = select_port->text();
    f.proxyLogin = select_login->text();
    f.proxyPassword = select_password->text();
    return f;
}

// The 4/3 or 16/9 choice can only be changed while scaling is on, but its value is still read
// while disabled.
void TForm_options::select_scaleClick() { type_ecran->setEnabled(select_scale->isChecked()); }

// The backup folder and count are hidden, not disabled, while backup is off. Their values are
// still read, and nbSaveAuto is still stored.
void TForm_options::select_saveClick()
{
    const bool on = select_save->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(repertoire), static_cast<QWidget*>(repertoire_browse),
                       static_cast<QWidget*>(Label4), static_cast<QWidget*>(nb_backup)})
        w->setVisible(on);
}

// Hidden proxy fields keep their texts in the form; applyOptions discards them when the proxy is
// off.
void TForm_options::select_proxyClick()
{
    const bool on = select_proxy->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Label_adresse), static_cast<QWidget*>(select_adresseproxy),
                       static_cast<QWidget*>(Label_port), static_cast<QWidget*>(select_port),
                       static_cast<QWidget*>(Label_login), static_cast<QWidget*>(select_login),
                       static_cast<QWidget*>(Label_password), static_cast<QWidget*>(select_password)})
        w->setVisible(on);
}

// Compares against the folder of the logbook open now, not the stored Base, so the note describes
// the next start relative to the running logbook.
void TForm_options::updateBaseNote()
{
    const QString note = databaseFolderNote(dir_list->text(), m_ctx.settings.databaseFolder, m_ctx.english());
    note_base->setText(note);
    note_base->setVisible(!note.isEmpty());
}

// Deletes the stored Grid key at once, even if the dialog is cancelled afterwards.
void TForm_options::BitBtn1Click() { m_ctx.store.deleteKey(QStringLiteral("Grid")); }

// Opens the typed folder, trimmed, through openUrl; the result is not looked at.
void TForm_options::Button2Click() { openUrl(QUrl::fromLocalFile(dir_list->text().trimmed())); }

void TForm_options::BitBtn4Click() { printerSetup(); }

// Does nothing when no known settings program is found; whether the program started is not
// checked.
void TForm_options::BitBtn2Click()
{
    if (const auto command = regionalSettingsCommand())
        startProgram(command->program, command->arguments);
}

// Both messages can appear on a single OK, after the values have been stored. The dialog is
// accepted in every case.
void TForm_options::LMDShapeButton1Click()
{
    const OptionsOutcome outcome = applyOptions(readValues(), m_ctx.settings, m_ctx.store);
    if (outcome.backupFolderMissing)
        m_ctx.message(0, backupFolderMissingText());
    if (outcome.storeUnwritable)
        m_ctx.message(0, storeUnwritableText(m_ctx.english()));
    accept();
}

}  // namespace kt
