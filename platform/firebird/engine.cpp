#include "platform/firebird/engine.h"

#include <QByteArray>
#include <QStringDecoder>

namespace kt::fb {

IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

bool holdsCode(IStatus* status, intptr_t code)
{
    // Clusters of (kind, value); a counted string takes one more slot.
    constexpr intptr_t kEnd = 0, kGds = 1, kCountedString = 3;
    for (const intptr_t* v = status->getErrors(); v && v[0] != kEnd; v += v[0] == kCountedString ? 3 : 2) {
        if (v[0] == kGds && v[1] == code)
            return true;
    }
    return false;
}

QString decodeEngineText(const char* text)
{
    // The engine's own text is ASCII; file names and values it quotes may be
    // UTF-8 (file system) or Windows-1252 (the text of the connection).
    QByteArray bytes(text);
    auto toUtf16 = QStringDecoder(QStringDecoder::Utf8);
    QString decoded = toUtf16(bytes);
    if (toUtf16.hasError())
        return fromWindows1252(bytes);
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
