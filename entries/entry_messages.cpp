#include "entries/entry_messages.h"

namespace kt {

QString unreadablePictureMessage(const QString& fileName, bool english)
{
    if (english)
        return QStringLiteral("The file %1 is not a picture that Kilotrak can read").arg(fileName);
    return QString::fromUtf8("Le fichier %1 n'est pas une image que Kilotrak peut lire").arg(fileName);
}

}  // namespace kt
