/*
 * Builds the ribbon from plain Qt widgets. Ribbon stacks a top line (application menu button,
 * caption, help button) over a QTabWidget; each tab is a RibbonPage that lays RibbonGroups side by
 * side, and each group is a row of QToolButtons above a caption label. Buttons take their text,
 * icon and triggering from the QAction set as their default action, so renaming or disabling a
 * command changes its button. Pages and groups start without captions: callers add them and then
 * set the text.
 */
#include "app/ribbon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kt {

namespace {

// Icon edge of the large group buttons, in pixels.
constexpr int kLargeIcon = 32;

// The application menu's button: a round badge with the program's initial.
QIcon applicationIcon()
{
    // Drawn at 48 × 48 and shown at 24 × 24 by the application button. The ellipse is inset by 2
    // pixels so its antialiased edge is not clipped by the pixmap's border.
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1d, 0x4f, 0x91));
    p.drawEllipse(2, 2, 44, 44);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(28);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return QIcon(pixmap);
}

}  // namespace

RibbonGroup::RibbonGroup(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    // Created without a parent; addLayout below makes it part of the group's layout. Its stretch
    // factor of 1 gives the button row all spare height, which keeps the caption at the bottom.
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(2);
    layout->addLayout(m_buttons, 1);
    m_caption = new QLabel(this);
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(m_caption);
}

QToolButton* RibbonGroup::addLargeAction(QAction* action)
{
    auto* button = new QToolButton(this);
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(kLargeIcon, kLargeIcon));
    button->setAutoRaise(true);
    button->setMinimumWidth(64);
    // Vertically the buttons fill the row's height. Horizontally they may grow but never shrink
    // below their size hint or the 64-pixel floor set above.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);  // captions are never cut
    m_buttons->addWidget(button);
    return button;
}

void RibbonGroup::setCaption(const QString& caption) { m_caption->setText(caption); }

QString RibbonGroup::caption() const { return m_caption->text(); }

RibbonPage::RibbonPage(QWidget* parent) : QWidget(parent)
{
    m_groups = new QHBoxLayout(this);
    m_groups->setContentsMargins(2, 2, 2, 2);
    m_groups->setSpacing(4);
    // This stretch must stay the last item so that the groups gather on the left. addGroup inserts
    // at count() − 1 to keep it there: with two groups, count is 3 and the new group goes to index
    // 2.
    m_groups->addStretch(1);
}

RibbonGroup* RibbonPage::addGroup(const QString& objectName)
{
    auto* group = new RibbonGroup(this);
    group->setObjectName(objectName);
    m_groups->insertWidget(m_groups->count() - 1, group);  // before the closing stretch
    return group;
}

Ribbon::Ribbon(QWidget* parent) : QWidget(parent)
{
    m_appButton = new QToolButton(this);
    m_appButton->setObjectName(QStringLiteral("mainribbonApplicationButton"));
    m_appButton->setIcon(applicationIcon());
    m_appButton->setIconSize(QSize(24, 24));
    m_appButton->setAutoRaise(true);
    // The button has no action of its own: any press opens the application menu.
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appMenu = new QMenu(m_appButton);
    m_appMenu->setObjectName(QStringLiteral("mainribbonApplicationMenu"));
    m_appButton->setMenu(m_appMenu);

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("mainribbonCaption"));
    m_caption->setAlignment(Qt::AlignCenter);

    m_helpButton = new QToolButton(this);
    m_helpButton->setObjectName(QStringLiteral("mainribbonHelpButton"));
    m_helpButton->setAutoRaise(true);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(2, 0, 2, 0);
    top->addWidget(m_appButton);
    top->addWidget(m_caption, 1);
    top->addWidget(m_helpButton);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("mainribbonTabs"));
    m_tabs->setDocumentMode(true);
    // With a fixed vertical policy, the tabs and the whole ribbon keep their size-hint height when
    // the main window grows.
    m_tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_tabs);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The silver look: a light grey gradient behind the caption line and the tabs. Painted here
// rather than through a style sheet, which would put every button of the ribbon through the
// style sheet engine while the main window is built.
void Ribbon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, QColor(0xf4, 0xf5, 0xf7));
    gradient.setColorAt(1.0, QColor(0xd9, 0xdc, 0xe1));
    painter.fillRect(rect(), gradient);
}

void Ribbon::setCaption(const QString& caption) { m_caption->setText(caption); }

QString Ribbon::caption() const { return m_caption->text(); }

RibbonPage* Ribbon::addPage(const QString& objectName)
{
    auto* page = new RibbonPage(m_tabs);
    page->setObjectName(objectName);
    // The tab text starts empty and is filled by setPageCaption.
    m_tabs->addTab(page, QString());
    return page;
}

void Ribbon::setPageCaption(RibbonPage* page, const QString& caption)
{
    m_tabs->setTabText(m_tabs->indexOf(page), caption);
}

QString Ribbon::pageCaption(RibbonPage* page) const { return m_tabs->tabText(m_tabs->indexOf(page)); }

void Ribbon::setHelpAction(QAction* action)
{
    // The icon is copied once here. Unlike the group buttons, which use setDefaultAction, the help
    // button does not follow later changes to the action's icon.
    m_helpButton->setIcon(action->icon());
    connect(m_helpButton, &QToolButton::clicked, action, &QAction::trigger);
}

}  // namespace kt
