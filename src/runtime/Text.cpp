#include "runtime/Text.h"
#include "runtime/VbError.h"

#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vb {

int InStr(int start, const QString &hay, const QString &needle)
{
    if (start < 1)
        raise(kInvalidCall);
    if (start > hay.size())
        return needle.isEmpty() && start == hay.size() + 1 ? start : 0;
    qsizetype p = -1;
    if (needle.size() == 2) {
        // Markers of two characters (`",`, `e(`) are most of the searches, and most find their
        // marker a few characters on: the first stretch is read character by character, the rest
        // by finding the first character at memory speed and checking the second. One pass.
        const char16_t *h = reinterpret_cast<const char16_t *>(hay.utf16());
        const qsizetype n = hay.size();
        const char16_t a = needle[0].unicode(), b = needle[1].unicode();
        const qsizetype near = std::min<qsizetype>(n - 1, start - 1 + 64);
        qsizetype i = start - 1;
        for (; i < near; ++i)
            if (h[i] == a && h[i + 1] == b)
                return int(i + 1);
        const QStringView v(hay);
        for (p = v.indexOf(QChar(a), i); p >= 0 && (p + 1 >= n || h[p + 1] != b);)
            p = v.indexOf(QChar(a), p + 1);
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

// Latin-1 and the code page agree outside 0x80..0x9F, so a page converts as Latin-1 does, 16
// characters at a time (SSE2, on every x86-64; one by one elsewhere), and only the characters the
// two disagree on are mended one by one.
namespace {

// The code page's characters of 0x80..0x9F by their value, for the way back.
struct Reverse {
    char16_t c;
    unsigned char b;
};
constexpr int kDefinedHigh = 27;
constexpr std::array<Reverse, kDefinedHigh> kReverse = [] {
    std::array<Reverse, kDefinedHigh> r{};
    int n = 0;
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] != 0)
            r[n++] = {kHigh[k], static_cast<unsigned char>(0x80 + k)};
    std::sort(r.begin(), r.end(), [](const Reverse &x, const Reverse &y) { return x.c < y.c; });
    return r;
}();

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
    const auto it = std::lower_bound(kReverse.begin(), kReverse.end(), c, [](const Reverse &r, char16_t v) { return r.c < v; });
    return it != kReverse.end() && it->c == c ? char(it->b) : '?';
}

#if defined(__SSE2__)
// Per 16-bit lane, all ones where the character is not the same in Latin-1 and the code page:
// 0x80..0x9F, or past 0xFF.
__m128i charsToMend(__m128i v)
{
    const __m128i wide = _mm_xor_si128(_mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF00))), _mm_setzero_si128()),
                                       _mm_set1_epi16(-1));
    // v - 0x80 below 0x20, compared as signed numbers with the sign bit flipped.
    const __m128i c1 = _mm_cmplt_epi16(_mm_xor_si128(_mm_sub_epi16(v, _mm_set1_epi16(0x80)), _mm_set1_epi16(short(0x8000))),
                                       _mm_set1_epi16(short(0x8020)));
    return _mm_or_si128(wide, c1);
}
#endif

} // namespace

QString fromAnsi(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    QString r(n, Qt::Uninitialized);
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    auto *d = reinterpret_cast<char16_t *>(r.data());
    qsizetype i = 0;
#if defined(__SSE2__)
    // As signed bytes, 0x80..0x9F are the ones below 0xA0.
    const __m128i limit = _mm_set1_epi8(char(0xA0));
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i + 8), _mm_unpackhi_epi8(v, _mm_setzero_si128()));
        for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(v, limit))); mask != 0; mask &= mask - 1) {
            const qsizetype k = i + std::countr_zero(mask);
            d[k] = charOfByte(b[k]);
        }
    }
#endif
    for (; i < n; ++i)
        d[i] = charOfByte(b[i]);
    return r;
}

QByteArray toAnsi(const QString &text)
{
    const qsizetype n = text.size();
    QByteArray r(n, Qt::Uninitialized);
    const auto *t = reinterpret_cast<const char16_t *>(text.utf16());
    char *d = r.data();
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i + 8));
        // Characters past 0xFF come out wrong here; they are among the ones mended below.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), _mm_packus_epi16(lo, hi));
        const __m128i mend = _mm_packs_epi16(charsToMend(lo), charsToMend(hi));
        for (unsigned mask = unsigned(_mm_movemask_epi8(mend)); mask != 0; mask &= mask - 1) {
            const qsizetype k = i + std::countr_zero(mask);
            d[k] = byteOfChar(t[k]);
        }
    }
#endif
    for (; i < n; ++i)
        d[i] = byteOfChar(t[i]);
    return r;
}

} // namespace vb
