/*
 * Checks and converts text for Latin-1: fitsLatin1 accepts a string only when every character's
 * code is at most 0xFF, and toLatin1OrThrow converts such text or throws TextEncodingError.
 */
#include "platform/firebird/engine.h"

#include <algorithm>

namespace kt::fb {

bool fitsLatin1(const QString& text)
{
    // An empty string passes, because all_of holds over no characters.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QByteArray toLatin1OrThrow(const QString& text)
{
    if (!fitsLatin1(text))
        throw TextEncodingError(text);
    return text.toLatin1();
}

TextEncodingError::TextEncodingError(const QString& text)
    : DatabaseError(QStringLiteral("The text «%1» contains characters that cannot be stored (Latin-1 only)")
                        .arg(quoteForMessage(text))),
      m_text(text)
{
}

}  // namespace kt::fb
