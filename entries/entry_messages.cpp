/*
 * Builds two refusal messages in English or French, quoting the file name or a shortened copy of
 * the pasted text.
 */
#include "entries/entry_messages.h"

namespace kt {

QString unreadablePictureMessage(const QString& fileName, bool english)
{
    if (english)
        return QStringLiteral("The file %1 is not a picture that Kilotrak can read").arg(fileName);
    return QString::fromUtf8("Le fichier %1 n'est pas une image que Kilotrak peut lire").arg(fileName);
}

QString pastedNotANumberMessage(const QString& pasted, bool english)
{
    constexpr qsizetype kShown = 40;
    // Line ends and runs of blanks fold into single spaces; past 40 characters only the first 40
    // stay, followed by an ellipsis.
    QString shown = pasted.simplified();
    if (shown.size() > kShown)
        shown = shown.left(kShown) + QChar(0x2026);
    if (english)
        return QStringLiteral("The pasted text is not a number: \"%1\"").arg(shown);
    return QString::fromUtf8("Le texte collé n'est pas un nombre : « %1 »").arg(shown);
}

}  // namespace kt
