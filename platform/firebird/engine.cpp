#include "platform/firebird/engine.h"

#include <QByteArray>
#include <QStringDecoder>

namespace kt::fb {

IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

QString decodeEngineText(const char* text)
{
    // The engine's own text is ASCII; file names and values it quotes may be
    // UTF-8 (file system) or Latin-1 (connection character set).
    QByteArray bytes(text);
    auto toUtf16 = QStringDecoder(QStringDecoder::Utf8);
    QString decoded = toUtf16(bytes);
    if (toUtf16.hasError())
        return QString::fromLatin1(bytes);
    return decoded;
}

QString quoteForMessage(const QString& text)
{
    constexpr int kMax = 60;
    if (text.size() <= kMax)
        return text;
    return text.left(kMax) + QChar(0x2026);
}

}  // namespace kt::fb
