/*
 * Converts between text and numbers by the program's rules. Strict text is trimmed, tried by
 * parsePlainNumber (only '.' as the point), then by parseLocaleNumber, which rewrites the locale's
 * form into that plain form and hands it back to parsePlainNumber. Both end in readDecimal, so the
 * process locale never changes a result. Whole-number conversions round halves to even, raising
 * Type mismatch for unreadable text and Overflow out of range; Val is a separate lenient scanner
 * that never raises.
 */
#include "runtime/Numbers.h"
#include "runtime/VbError.h"

#include <QLocale>
#include <QVarLengthArray>
#include <locale.h>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vb {

namespace {

// The C library reads numbers by the process's locale, which the application takes from the
// environment; numbers here always have a point for their decimals.
double readDecimal(const char *text)
{
    // Made once on first call and kept for the life of the process; only the numeric part of the C
    // locale is needed.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return strtod_l(text, nullptr, c);
}

bool isSkippedInVal(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

// Strict parse of "[+-]digits[.digits][e[+-]digits]" with '.' as the decimal point.
bool parsePlainNumber(const QString &s, double &out)
{
    const QByteArray a = s.toLatin1();
    int i = 0;
    const int n = a.size();
    if (i < n && (a[i] == '+' || a[i] == '-'))
        ++i;
    int digits = 0;
    while (i < n && a[i] >= '0' && a[i] <= '9') { ++i; ++digits; }
    if (i < n && a[i] == '.') {
        ++i;
        while (i < n && a[i] >= '0' && a[i] <= '9') { ++i; ++digits; }
    }
    // A digit is required before or after the point: "5.", ".5" and "-5" pass, while "+", "." and
    // "" fail.
    if (digits == 0)
        return false;
    if (i < n && (a[i] == 'e' || a[i] == 'E')) {
        ++i;
        if (i < n && (a[i] == '+' || a[i] == '-'))
            ++i;
        int expDigits = 0;
        while (i < n && a[i] >= '0' && a[i] <= '9') { ++i; ++expDigits; }
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    out = readDecimal(a.constData());
    // Text too large for a double, such as "1e999", reads as infinity and counts as unreadable.
    return std::isfinite(out);
}

QString trimBlanks(const QString &s)
{
    int b = 0, e = s.size();
    while (b < e && (s[b] == QLatin1Char(' ') || s[b] == QLatin1Char('\t'))) ++b;
    while (e > b && (s[e - 1] == QLatin1Char(' ') || s[e - 1] == QLatin1Char('\t'))) --e;
    return s.mid(b, e - b);
}

// Locale-aware: group separators dropped, the locale's decimal point becomes '.'.
bool parseLocaleNumber(const QString &text, double &out)
{
    const QLocale loc;
    QString s = trimBlanks(text);
    if (s.isEmpty())
        return false;
    const QString group = loc.groupSeparator();
    const QString point = loc.decimalPoint();
    QString plain;
    plain.reserve(s.size());
    bool seenPoint = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QString c = s.mid(i, 1);
        if (c == point) {
            // A second decimal point rejects the text: in English "1.2.3" fails.
            if (seenPoint)
                return false;
            seenPoint = true;
            plain += QLatin1Char('.');
        } else if (c == group && !seenPoint) {
            // Separators are dropped only before the point and their positions are not checked: in
            // English "1,2,34" reads as 1234, while one after the point stays in and makes the
            // parse fail.
            continue;
        } else {
            plain += s[i];
        }
    }
    return parsePlainNumber(plain, out);
}

double toWholeChecked(const QString &text, double lo, double hi)
{
    double d = 0;
    const QString t = trimBlanks(text);
    // The plain form is tried first, so under a locale with ',' as its point and '.' as its
    // separator, "1.5" reads as 1.5 rather than 15.
    if (!parsePlainNumber(t, d) && !parseLocaleNumber(t, d))
        raise(kTypeMismatch);
    // Ties go to the even neighbour: "2.5" gives 2, "3.5" gives 4; the range is checked after
    // rounding, so 32767.4 still fits an int16_t.
    const double r = RoundHalfEven(d);
    if (r < lo || r > hi)
        raise(kOverflow);
    return r;
}

} // namespace

double RoundHalfEven(double value) { return std::nearbyint(value); }

double Val(const QString &text)
{
    // The number's characters, on the stack for any number of usual length.
    QVarLengthArray<char, 64> digits;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skip = [&] { while (i < n && isSkippedInVal(text[i])) ++i; };
    skip();
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        digits.append(char(text[i].unicode()));
        ++i;
    }
    bool any = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isSkippedInVal(c))
            continue;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(char(c.unicode()));
            any = true;
        } else if (c == QLatin1Char('.') && !point) {
            digits.append('.');
            point = true;
        } else {
            // A second '.' or any other character ends the number: "1.2.3" reads 1.2 and "12abc"
            // reads 12.
            break;
        }
    }
    // Text with no digit, such as "-", "." or "abc", gives 0.
    if (!any)
        return 0.0;
    // An exponent: E or D, optional sign, digits.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E') || text[i] == QLatin1Char('d') || text[i] == QLatin1Char('D'))) {
        // The exponent is kept only when a digit follows the marker and sign, and blanks are not
        // passed over inside it: "2D3" reads 2000, while "2e" and "2e 3" read 2.
        qsizetype j = i + 1;
        QVarLengthArray<char, 16> exp;
        exp.append('e');
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exp.append(char(text[j++].unicode()));
        bool expDigits = false;
        while (j < n && text[j] >= QLatin1Char('0') && text[j] <= QLatin1Char('9')) {
            exp.append(char(text[j++].unicode()));
            expDigits = true;
        }
        if (expDigits)
            digits.append(exp.constData(), exp.size());
    }
    digits.append('\0');
    const double d = readDecimal(digits.constData());
    return std::isfinite(d) ? d : 0.0;
}

int32_t CLng(const QString &text)
{
    return static_cast<int32_t>(toWholeChecked(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int16_t CInt(const QString &text)
{
    return static_cast<int16_t>(toWholeChecked(text, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

int32_t CLng(double value)
{
    const double r = RoundHalfEven(value);
    // The isfinite test catches NaN, for which both range comparisons are false.
    if (!std::isfinite(r) || r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        raise(kOverflow);
    return static_cast<int32_t>(r);
}

int16_t CInt(double value)
{
    const double r = RoundHalfEven(value);
    if (!std::isfinite(r) || r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        raise(kOverflow);
    return static_cast<int16_t>(r);
}

bool CBool(const QString &text)
{
    const QString t = trimBlanks(text);
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    double d = 0;
    if (!parsePlainNumber(t, d) && !parseLocaleNumber(t, d))
        raise(kTypeMismatch);
    // Any nonzero number is True: "0.0" is False, "-1" and "0.5" are True.
    return d != 0.0;
}

bool IsNumeric(const QString &text)
{
    double d = 0;
    // Unlike CLng, CInt and CBool, no plain '.' form is tried first, so the answer follows the
    // locale's decimal point alone.
    return parseLocaleNumber(text, d);
}

double CDbl(const QString &text)
{
    double d = 0;
    if (!parseLocaleNumber(text, d))
        raise(kTypeMismatch);
    return d;
}

double Int(double value) { return std::floor(value); }

QString NumberText(double value)
{
    // Also catches -0.0, which compares equal to 0.0, so "-0" is never written.
    if (value == 0.0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // 1e+15 -> 1E+15, 1e-05 -> 1E-05
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        QChar sign = QLatin1Char('+');
        // The exponent gets an explicit sign and at least two digits: "1e+15" becomes "1E+15", a
        // bare "1e5" would become "1E+05".
        if (exp.startsWith(QLatin1Char('-')) || exp.startsWith(QLatin1Char('+'))) {
            sign = exp[0];
            exp = exp.mid(1);
        }
        while (exp.size() < 2) exp.prepend(QLatin1Char('0'));
        s = mant + QLatin1Char('E') + sign + exp;
    }
    // Only the decimal point follows the locale: under a ',' locale 1.5 is written "1,5".
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        s.replace(QLatin1Char('.'), point);
    return s;
}

QString GroupedNumber(long long value) { return QLocale().toString(value); }

} // namespace vb
