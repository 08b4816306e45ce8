#include "platform/firebird/engine.h"

#include <array>

namespace kt::fb {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252. The five bytes the code page leaves undefined read as
// the control character of the same number, so that whatever a file holds comes back as it
// was when written again.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // € - ‚ ƒ „ … † ‡
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // ˆ ‰ Š ‹ Œ - Ž -
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // - ‘ ’ “ ” • – —
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // ˜ ™ š › œ - ž Ÿ
};

// The byte for a character, or -1 when the code page has none.
int byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < int(kHigh.size()); ++i) {
        if (kHigh[i] == c)
            return 0x80 + i;
    }
    return -1;
}

}  // namespace

QStringList unstorableCharacters(const QString& text)
{
    QStringList refused;
    for (const char32_t code : text.toUcs4()) {
        const QString c = QString::fromUcs4(&code, 1);
        if ((code > 0xFFFF || byteFor(char16_t(code)) < 0) && !refused.contains(c))
            refused << c;
    }
    return refused;
}

bool fitsWindows1252(const QString& text)
{
    for (const QChar c : text) {
        if (byteFor(c.unicode()) < 0)
            return false;
    }
    return true;
}

QByteArray toWindows1252OrThrow(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteFor(text[i].unicode());
        if (b < 0)
            throw TextEncodingError(text);
        bytes[i] = char(b);
    }
    return bytes;
}

QString fromWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = b >= 0x80 && b < 0xA0 ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return text;
}

TextEncodingError::TextEncodingError(const QString& text)
    : DatabaseError(QStringLiteral("The text «%1» holds characters that cannot be stored (Windows-1252 only): %2")
                        .arg(quoteForMessage(text), unstorableCharacters(text).join(QStringLiteral(" ")))),
      m_text(text)
{
}

}  // namespace kt::fb
