#include "runtime/Text.h"
#include "runtime/VbError.h"

#include <array>

namespace vb {

int InStr(int start, const QString &hay, const QString &needle)
{
    if (start < 1)
        raise(kInvalidCall);
    if (start > hay.size())
        return needle.isEmpty() && start == hay.size() + 1 ? start : 0;
    qsizetype p = -1;
    if (needle.size() == 2) {
        // Markers of two characters (`",`, `e(`) are most of the searches: their first character
        // is found at memory speed and the second checked, still one pass over the page.
        const QStringView h(hay);
        for (p = h.indexOf(needle[0], start - 1); p >= 0 && (p + 1 >= h.size() || h[p + 1] != needle[1]);)
            p = h.indexOf(needle[0], p + 1);
    } else {
        p = hay.indexOf(needle, start - 1);
    }
    return p < 0 ? 0 : int(p + 1);
}

QString Mid(const QString &s, int start)
{
    if (start < 1)
        raise(kInvalidCall);
    if (start > s.size())
        return QString();
    return s.mid(start - 1);
}

QString Mid(const QString &s, int start, int length)
{
    if (start < 1 || length < 0)
        raise(kInvalidCall);
    if (start > s.size())
        return QString();
    return s.mid(start - 1, length);
}

QString Left(const QString &s, int length)
{
    if (length < 0)
        raise(kInvalidCall);
    return s.left(length);
}

QString Right(const QString &s, int length)
{
    if (length < 0)
        raise(kInvalidCall);
    return s.right(length);
}

QString LTrim(const QString &s)
{
    qsizetype b = 0;
    while (b < s.size() && s[b] == QLatin1Char(' ')) ++b;
    return s.mid(b);
}

QString RTrim(const QString &s)
{
    qsizetype e = s.size();
    while (e > 0 && s[e - 1] == QLatin1Char(' ')) --e;
    return s.left(e);
}

QString Trim(const QString &s) { return LTrim(RTrim(s)); }

QString LCaseAscii(const QString &s)
{
    if (s.isEmpty())
        return s;
    QString r(s.size(), Qt::Uninitialized);
    const auto *from = reinterpret_cast<const char16_t *>(s.utf16());
    auto *to = reinterpret_cast<char16_t *>(r.data());
    // Without a branch, so the compiler turns the loop into vector code: a page is lower-cased
    // at memory speed.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = from[i];
        to[i] = char16_t(c + (char16_t(static_cast<char16_t>(c - u'A') < 26) << 5));
    }
    return r;
}

namespace {
// 0x80..0x9F of Windows-1252; 0 where the code page defines nothing.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
} // namespace

// Latin-1 and the code page agree outside 0x80..0x9F, so a page converts at memory speed through
// Qt's Latin-1 routines and only the blocks that hold a character of that range are mended one
// by one. A block's check has a fixed length, so the compiler turns it into vector code.
namespace {
constexpr qsizetype kBlock = 64;

// True when a byte of the block is 0x80..0x9F.
template <qsizetype N>
bool hasHighControl(const unsigned char *b)
{
    bool any = false;
    for (qsizetype i = 0; i < N; ++i)
        any |= static_cast<unsigned char>(b[i] - 0x80) < 0x20;
    return any;
}

// True when a character of the block is not held by Latin-1 and the code page alike: 0x80..0x9F
// or past 0xFF.
template <qsizetype N>
bool needsMending(const char16_t *t)
{
    bool any = false;
    for (qsizetype i = 0; i < N; ++i)
        any |= (static_cast<char16_t>(t[i] - 0x80) < 0x20) | (t[i] > 0xFF);
    return any;
}

char16_t charOfByte(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
        return kHigh[b - 0x80];
    return b;
}

char byteOfChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    if (c <= 0x9F)
        return kHigh[c - 0x80] == 0 ? char(c) : '?';
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] == c)
            return char(0x80 + k);
    return '?';
}
} // namespace

QString fromAnsi(const QByteArray &bytes)
{
    QString r = QString::fromLatin1(bytes);
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    QChar *d = nullptr;
    auto mend = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (b[i] < 0x80 || b[i] > 0x9F)
                continue;
            if (!d)
                d = r.data();
            d[i] = QChar(charOfByte(b[i]));
        }
    };
    qsizetype at = 0;
    for (; at + kBlock <= n; at += kBlock)
        if (hasHighControl<kBlock>(b + at))
            mend(at, at + kBlock);
    mend(at, n);
    return r;
}

QByteArray toAnsi(const QString &text)
{
    QByteArray r = text.toLatin1();
    const auto *t = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    char *d = nullptr;
    auto mend = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (t[i] < 0x80 || (t[i] >= 0xA0 && t[i] <= 0xFF))
                continue;
            if (!d)
                d = r.data();
            d[i] = byteOfChar(t[i]);
        }
    };
    qsizetype at = 0;
    for (; at + kBlock <= n; at += kBlock)
        if (needsMending<kBlock>(t + at))
            mend(at, at + kBlock);
    mend(at, n);
    return r;
}

} // namespace vb
