/*
 * Builds the about dialog in its constructor: a banner, the notice and version, the vendor's web
 * and support links, and a grid of machine facts. Texts come in French or English through the
 * context's tr2. The links do not open anything themselves. Their clicks reach Label2Click and
 * Label4Click, which hand the addresses kept in m_web and m_mail to openUrl and show a catalogue
 * message when it returns false. openUrl defaults to the desktop services' opener and, being a
 * public member, can be replaced after construction.
 */
#include "about/ui/form_propos.h"

#include "about/system_facts.h"
#include "core/app_context.h"
#include "core/ui/window_conventions.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kt {

namespace {

// Each widget's object name equals its member name, so findChild can look it up by that name.
QLabel* label(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A label that shows an address as a link and hands clicks to the window.
QLabel* link(QWidget* parent, const char* name, const QString& address)
{
    QLabel* l = label(parent, name);
    l->setTextFormat(Qt::RichText);
    // The href is a dummy "#": the real address is kept in the address property and in the
    // dialog's members. It is HTML-escaped so characters such as < or & show literally.
    l->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(address.toHtmlEscaped()));
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With external opening off, a click only emits linkActivated, leaving the dialog to decide
    // how the address is opened.
    l->setOpenExternalLinks(false);
    l->setProperty("address", address);
    // An unset address hides its link completely.
    l->setVisible(!address.isEmpty());
    return l;
}

}  // namespace

TForm_propos::TForm_propos(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_propos"));
    setWindowTitle(ctx.tr2(QStringLiteral("A Propos de ..."), QStringLiteral("About ...")));
    // The default hands the URL to the desktop's registered handler and reports whether one
    // accepted it.
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    // The addresses are kept in members because the click handlers open these, not the label text.
    const VendorAddresses addresses = readVendorAddresses(ctx.store);
    m_web = addresses.web;
    m_mail = addresses.mail;
    // The facts are read from /proc once, at construction; they do not change while the dialog is
    // open.
    const SystemFacts facts = readSystemFacts();

    LMDLabelFill1 = label(this, "LMDLabelFill1", QStringLiteral("Kilotrak"));
    QFont banner(QStringLiteral("Comic Sans MS"));
    banner.setPointSize(28);
    banner.setBold(true);
    LMDLabelFill1->setFont(banner);
    LMDLabelFill1->setAlignment(Qt::AlignCenter);
    LMDLabelFill1->setMinimumHeight(72);
    LMDLabelFill1->setStyleSheet(QStringLiteral(
        "color: white; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1c4f8f, stop:1 #6aa2e0);"));

    Label1 = label(this, "Label1",
                   ctx.tr2(QStringLiteral("Kilotrak, le carnet de bord des pleins, de l'entretien et des dépenses de vos "
                                          "véhicules."),
                           QStringLiteral("Kilotrak, the logbook of the fill-ups, maintenance and expenses of your "
                                          "vehicles.")));
    Label1->setWordWrap(true);
    Version_number = label(this, "Version_number",
                           QStringLiteral("Version : ") + ctx.settings.programVersion + QLatin1Char('.')
                               + ctx.settings.programRelease);
    Label3 = label(this, "Label3",
                   ctx.tr2(QStringLiteral("Dernière version disponible sur internet :"),
                           QStringLiteral("Last version available on web site :")));
    // The heading above the web link is hidden together with it when no web site is set.
    Label3->setVisible(!m_web.isEmpty());
    Label2 = link(this, "Label2", m_web);
    Label4 = link(this, "Label4", m_mail);

    Label6 = label(this, "Label6", ctx.tr2(QStringLiteral("Système Exploitation :"), QStringLiteral("Operating System :")));
    Systeme = label(this, "Systeme", facts.system);
    Label8 = label(this, "Label8", ctx.tr2(QStringLiteral("Processeur :"), QStringLiteral("Processor :")));
    process = label(this, "process", facts.processor);
    Label10 = label(this, "Label10", ctx.tr2(QStringLiteral("Langue :"), QStringLiteral("Language :")));
    langue = label(this, "langue", facts.language);
    Label5 = label(this, "Label5", ctx.tr2(QStringLiteral("Mémoire :"), QStringLiteral("Memory :")));
    // memoryText picks MB or Mo from the current language.
    Memtot = label(this, "Memtot", memoryText(facts.memoryMb, ctx.english()));

    LMDShapeButton1 = new QPushButton(QStringLiteral("&OK"), this);
    LMDShapeButton1->setObjectName(QStringLiteral("LMDShapeButton1"));
    LMDShapeButton1->setToolTip(ctx.tr2(QStringLiteral("Retour au menu"), QStringLiteral("Back to main menu")));
    // Auto-default is off, so focusing the button does not make it the dialog's default button.
    LMDShapeButton1->setAutoDefault(false);

    auto* system = new QGridLayout;
    int row = 0;
    // Each pair becomes one grid row, with the caption in column 0 and the value in column 1.
    // Column 1 stretches so long values such as the system name take the spare width.
    for (auto [name, value] : {std::pair{Label6, Systeme}, std::pair{Label8, process}, std::pair{Label10, langue},
                               std::pair{Label5, Memtot}}) {
        system->addWidget(name, row, 0);
        system->addWidget(value, row, 1);
        ++row;
    }
    system->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(LMDShapeButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LMDLabelFill1);
    layout->addWidget(Label1);
    layout->addWidget(Version_number);
    layout->addWidget(Label3);
    layout->addWidget(Label2);
    layout->addWidget(Label4);
    layout->addSpacing(8);
    layout->addLayout(system);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(Label2, &QLabel::linkActivated, this, &TForm_propos::Label2Click);
    connect(Label4, &QLabel::linkActivated, this, &TForm_propos::Label4Click);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &QDialog::accept);

    WindowOptions options;
    // The window conventions' OK action accepts the dialog, with the same result as the OK button.
    options.onOk = [this] { accept(); };
    applyWindowConventions(*this, ctx, options);
}

void TForm_propos::Label2Click()
{
    // fromUserInput turns a bare host name into an http URL; when nothing opens it, catalogue
    // message 1 is shown.
    if (!openUrl(QUrl::fromUserInput(m_web)))
        m_ctx.message(1);
}

void TForm_propos::Label4Click()
{
    // The support address is sent as a mailto: URL; catalogue message 2 is shown when nothing
    // handles it.
    if (!openUrl(QUrl(QStringLiteral("mailto:") + m_mail)))
        m_ctx.message(2);
}

}  // namespace kt
