#include "app/menu_icons.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>

namespace kt {

namespace {

struct IconChoice {
    const char* theme;
    QStyle::StandardPixmap fallback;
};

const QHash<QString, IconChoice>& iconChoices()
{
    static const QHash<QString, IconChoice> choices{
        {QStringLiteral("CarnetOuvrir"), {"document-open", QStyle::SP_DialogOpenButton}},
        {QStringLiteral("CarnetPlein"), {"document-new", QStyle::SP_FileIcon}},
        {QStringLiteral("CarnetEntretien"), {"preferences-other", QStyle::SP_BrowserReload}},
        {QStringLiteral("CarnetDepense"), {"list-add", QStyle::SP_FileDialogNewFolder}},
        {QStringLiteral("StatRapport"), {"x-office-document", QStyle::SP_FileDialogDetailedView}},
        {QStringLiteral("StatCourbes"), {"x-office-presentation", QStyle::SP_FileDialogInfoView}},
        {QStringLiteral("StatBilan"), {"x-office-spreadsheet", QStyle::SP_FileDialogListView}},
        {QStringLiteral("BaseVehicules"), {"drive-harddisk", QStyle::SP_DriveHDIcon}},
        {QStringLiteral("ActionAlertes"), {"dialog-warning", QStyle::SP_MessageBoxWarning}},
        {QStringLiteral("ActionChauffeur"), {"system-users", QStyle::SP_DirHomeIcon}},
        {QStringLiteral("ActionDepense"), {"folder", QStyle::SP_DirOpenIcon}},
        {QStringLiteral("outilscalculatrice"), {"accessories-calculator", QStyle::SP_ComputerIcon}},
        {QStringLiteral("outilsoptions"), {"preferences-system", QStyle::SP_DesktopIcon}},
        {QStringLiteral("outilssauvegarde"), {"document-save", QStyle::SP_DialogSaveButton}},
        {QStringLiteral("outilsrestauration"), {"document-revert", QStyle::SP_DialogResetButton}},
        {QStringLiteral("outilsmiseajour"), {"system-software-update", QStyle::SP_ArrowDown}},
        {QStringLiteral("helpabout"), {"help-about", QStyle::SP_MessageBoxInformation}},
        {QStringLiteral("ActionPropos"), {"help-about", QStyle::SP_MessageBoxInformation}},
        {QStringLiteral("helpindex"), {"help-contents", QStyle::SP_DialogHelpButton}},
        {QStringLiteral("helprecherche"), {"system-search", QStyle::SP_FileDialogContentsView}},
        {QStringLiteral("ActionQuitte"), {"application-exit", QStyle::SP_DialogCloseButton}},
    };
    return choices;
}

// A style's standard icon drawn at the size asked, enlarged when the style has it only small
// (the ribbon's buttons are large). Nothing is drawn before a button first paints, so the
// window does not decode pictures of pages nobody has opened yet.
class StandardIconEngine : public QIconEngine {
public:
    StandardIconEngine(const QStyle& style, QStyle::StandardPixmap which)
        : m_style(const_cast<QStyle*>(&style)), m_which(which)
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const quint64 key = quint64(size.width()) << 32 | quint64(size.height()) << 4 | quint64(mode) << 1
                            | quint64(state);
        if (const auto it = m_cache.constFind(key); it != m_cache.constEnd())
            return *it;
        QPixmap result;
        if (m_style) {
            result = m_style->standardIcon(m_which).pixmap(size, mode, state);
            if (!result.isNull() && result.width() < size.width() && result.height() < size.height())
                result = result.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        m_cache.insert(key, result);
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QIconEngine* clone() const override { return new StandardIconEngine(*this); }

private:
    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QHash<quint64, QPixmap> m_cache;
};

QPixmap flag(bool english)
{
    QPixmap pixmap(48, 32);
    QPainter p(&pixmap);
    if (english) {
        // A blue field with a white and red cross over the white diagonals.
        pixmap.fill(QColor(0x01, 0x21, 0x69));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 6));
        p.drawLine(0, 0, 48, 32);
        p.drawLine(0, 32, 48, 0);
        p.fillRect(19, 0, 10, 32, Qt::white);
        p.fillRect(0, 11, 48, 10, Qt::white);
        p.fillRect(21, 0, 6, 32, QColor(0xc8, 0x10, 0x2e));
        p.fillRect(0, 13, 48, 6, QColor(0xc8, 0x10, 0x2e));
    } else {
        p.fillRect(0, 0, 16, 32, QColor(0x00, 0x26, 0x54));
        p.fillRect(16, 0, 16, 32, Qt::white);
        p.fillRect(32, 0, 16, 32, QColor(0xce, 0x11, 0x26));
    }
    return pixmap;
}

}  // namespace

QIcon commandIcon(const QString& actionName, const QStyle& style)
{
    const auto it = iconChoices().constFind(actionName);
    if (it == iconChoices().constEnd())
        return {};
    const QString theme = QString::fromLatin1(it->theme);
    if (QIcon::hasThemeIcon(theme))
        return QIcon::fromTheme(theme);
    return QIcon(new StandardIconEngine(style, it->fallback));
}

QIcon languageIcon(int index) { return QIcon(flag(index == 0)); }

}  // namespace kt
