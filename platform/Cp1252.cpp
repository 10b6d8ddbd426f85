#include "platform/Cp1252.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace {
// 0x80..0x9F; the five undefined bytes map to the C1 controls, as Windows does.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QHash<char16_t, char> &highEncoder()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i)
            t.insert(kHigh[i], static_cast<char>(0x80 + i));
        return t;
    }();
    return table;
}

char encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    return highEncoder().value(c, '?');
}
} // namespace

namespace Cp1252 {

QString decode(QByteArrayView bytes)
{
    // One table for the whole code page, applied to the whole field.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[static_cast<std::size_t>(b)] = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
        return t;
    }();
    // Outside 0x80..0x9F the code page is Latin-1, which Qt widens in bulk.
    const bool latin1 = std::none_of(bytes.begin(), bytes.end(), [](char b) {
        return static_cast<unsigned char>(b) - 0x80u < 0x20u;
    });
    if (latin1)
        return QString::fromLatin1(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    for (const char b : bytes)
        *to++ = table[static_cast<unsigned char>(b)];
    return out;
}

void appendEncoded(QByteArray &out, QStringView text, qsizetype n)
{
    const qsizetype start = out.size();
    const qsizetype limit = n < 0 ? text.size() : std::min(text.size(), n);
    out.resize(start + limit);
    char *to = out.data() + start;
    // A fixed field is cut at n characters before encoding; a character
    // outside the BMP is one "?", not two.
    for (qsizetype i = 0; i < limit; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() && (n < 0 || i + 1 < limit))
            ++i;
        *to++ = c.isSurrogate() ? '?' : encodeChar(c.unicode());
    }
    out.resize(to - out.constData());
    if (n >= 0)
        out.resize(start + n, ' ');
}

QByteArray encode(const QString &text)
{
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

QByteArray encodeFixed(const QString &text, int n)
{
    QByteArray out;
    appendEncoded(out, text, n);
    return out;
}

QString fixed(const QString &text, int n)
{
    return text.size() >= n ? text.left(n) : text.leftJustified(n, QLatin1Char(' '));
}

} // namespace Cp1252
