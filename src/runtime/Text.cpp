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
    const qsizetype p = hay.indexOf(needle, start - 1);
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
    QString r = s;
    QChar *d = r.data();
    for (qsizetype i = 0; i < r.size(); ++i) {
        const char16_t c = d[i].unicode();
        if (c >= u'A' && c <= u'Z')
            d[i] = QChar(char16_t(c + 32));
    }
    return r;
}

namespace {
// 0x80..0x9F of Windows-1252; 0 where the code page defines nothing.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
} // namespace

QString fromAnsi(const QByteArray &bytes)
{
    QString r(bytes.size(), Qt::Uninitialized);
    QChar *d = r.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            c = kHigh[b - 0x80];
        d[i] = QChar(c);
    }
    return r;
}

QByteArray toAnsi(const QString &text)
{
    QByteArray r(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        char out = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out = char(c);
        } else if (c >= 0x80 && c <= 0x9F) {
            out = kHigh[c - 0x80] == 0 ? char(c) : '?';
        } else {
            for (int k = 0; k < 32; ++k)
                if (kHigh[k] == c) { out = char(0x80 + k); break; }
        }
        r[i] = out;
    }
    return r;
}

} // namespace vb
