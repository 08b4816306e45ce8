#include "platform/paradox/code_page.h"

#include <iconv.h>

namespace kt::paradox {

// One character per byte, asked of iconv once.
CodePage::CodePage(int codePage)
{
    iconv_t cd = iconv_open("UTF-16LE", QByteArray("CP" + QByteArray::number(codePage)).constData());
    if (cd == iconv_t(-1))
        cd = iconv_open("UTF-16LE", "CP1252");
    for (int b = 0; b < 256; ++b) {
        char in = char(b);
        char out[8] = {};
        char* inPtr = &in;
        char* outPtr = out;
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        bool ok = false;
        if (cd != iconv_t(-1)) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && sizeof out - outLeft == 2;
        }
        // A byte the code page leaves undefined reads as the character of the same number, as
        // the logbook's own text does: it is kept, not turned into a character nothing can store.
        m_table[b] = ok ? char16_t(quint8(out[0]) | (quint8(out[1]) << 8)) : char16_t(b);
    }
    if (cd != iconv_t(-1))
        iconv_close(cd);
}

QString CodePage::decode(const QByteArray& bytes) const
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(m_table[quint8(bytes[i])]);
    return text;
}

}  // namespace kt::paradox
