#pragma once
// Text of a Paradox table in its DOS or Windows code page (the table header names it).

#include <QByteArray>
#include <QString>

#include <array>

namespace kt::paradox {

class CodePage {
public:
    // An unknown code page reads as Windows-1252.
    explicit CodePage(int codePage = 1252);
    // Bytes the code page does not define read as U+FFFD.
    QString decode(const QByteArray& bytes) const;

private:
    std::array<char16_t, 256> m_table;
};

}  // namespace kt::paradox
