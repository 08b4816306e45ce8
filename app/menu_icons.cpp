#include "app/menu_icons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace kt {

namespace {

constexpr int kLarge = 32;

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
    // Some standard icons exist only small; the ribbon's buttons are large.
    QPixmap pixmap = style.standardIcon(it->fallback).pixmap(kLarge);
    if (pixmap.width() < kLarge)
        pixmap = pixmap.scaled(kLarge, kLarge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QIcon(pixmap);
}

QIcon languageIcon(int index) { return QIcon(flag(index == 0)); }

}  // namespace kt
