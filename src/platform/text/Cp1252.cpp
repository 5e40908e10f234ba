/*
 * Converts between QString and Windows-1252 bytes. byteFor passes ASCII and 0xA0..0xFF straight
 * through and searches the 32-entry table for the rest; encode, appendEncoded and canEncode build
 * on it, and decode reads the table the other way.
 */
#include "text/Cp1252.h"

#include <array>

namespace {

// 0x80..0x9F are the only bytes where Windows-1252 differs from Latin-1; 0 marks an unassigned byte.
constexpr std::array<char16_t, 32> high = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int byteFor(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (high[i] == u && u != 0)
            return 0x80 + i;
    // Each half of a surrogate pair lands here too, so a character outside the BMP is written as
    // two '?'.
    return -1;
}

}

namespace cp1252 {

void appendEncoded(QByteArray &out, QStringView text)
{
    const qsizetype inicio = out.size();
    // One byte per UTF-16 unit, so the buffer grows once and p fills the new tail without further
    // reallocation.
    out.resize(inicio + text.size());
    char *p = out.data() + inicio;
    for (QChar c : text) {
        const int b = byteFor(c);
        *p++ = static_cast<char>(b < 0 ? '?' : b);
    }
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

QString decode(QByteArrayView bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *p = out.data();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0)
            *p++ = QChar(high[b - 0x80] ? high[b - 0x80] : char16_t(0xFFFD));
        else
            *p++ = QChar(b);
    }
    return out;
}

bool canEncode(QStringView text)
{
    for (QChar c : text)
        if (byteFor(c) < 0)
            return false;
    return true;
}

}
