#pragma once
// The layout of a statement's input or output message, and the conversion of
// parameters and column values between QVariant and that message.

#include "platform/firebird/engine.h"

#include <QVariant>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kt::fb {

// One field of a message, with everything needed to read or write it.
struct Field {
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    double scaleFactor = 1.0;  // 10^-scale
    QString name;              // alias, or the field name when there is none
};

struct Layout {
    IMessageMetadata* meta = nullptr;
    unsigned length = 0;
    std::vector<Field> fields;

    Layout() = default;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
    ~Layout()
    {
        if (meta)
            meta->release();
    }

    void read(Impl& impl, IMessageMetadata* m)
    {
        meta = m;
        length = m->getMessageLength(&impl.st);
        const unsigned count = m->getCount(&impl.st);
        fields.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            Field& f = fields[i];
            f.type = m->getType(&impl.st, i) & ~1u;
            f.subType = m->getSubType(&impl.st, i);
            f.length = m->getLength(&impl.st, i);
            f.scale = m->getScale(&impl.st, i);
            f.charSet = m->getCharSet(&impl.st, i) & 0xFF;
            f.offset = m->getOffset(&impl.st, i);
            f.nullOffset = m->getNullOffset(&impl.st, i);
            f.scaleFactor = std::pow(10.0, -f.scale);
            const char* alias = m->getAlias(&impl.st, i);
            f.name = QString::fromLatin1(alias && *alias ? alias : m->getField(&impl.st, i));
        }
    }
};

// A message buffer aligned for every SQL type.
class Buffer {
public:
    void resize(unsigned bytes) { m_words.assign((bytes + 7) / 8, 0); }
    unsigned char* data() { return reinterpret_cast<unsigned char*>(m_words.data()); }
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(m_words.data()); }

private:
    std::vector<std::uint64_t> m_words;
};

template <typename T>
T load(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

void bindParameter(Impl& impl, ITransaction* tra, unsigned char* buf, const Field& f, const QVariant& v, int index);
QVariant readValue(Impl& impl, ITransaction* tra, const unsigned char* buf, const Field& f);

}  // namespace kt::fb
