#include "runtime/DateTime.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace vb {

QString ShortDateText(const QDate &date)
{
    QString fmt = QLocale().dateFormat(QLocale::ShortFormat);
    // A two-digit year becomes four digits.
    if (!fmt.contains(QLatin1String("yyyy")))
        fmt.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return QLocale().toString(date, fmt);
}

QString LongTimeText(const QTime &time)
{
    QString fmt = QLocale().timeFormat(QLocale::LongFormat);
    // Drop the time zone ("t", "tt", ...) with the brackets around it ("(t)", "[t]") and the
    // blanks or comma before it ("HH:mm:ss, t").
    static const QRegularExpression zone(QStringLiteral("[\\s,]*[(\\[]?\\bt+\\b[)\\]]?"));
    fmt.replace(zone, QString());
    return QLocale().toString(time, fmt.trimmed());
}

QString GeneralDate(const QDateTime &when) { return ShortDateText(when.date()) + QLatin1Char(' ') + LongTimeText(when.time()); }

namespace {
const QDate kDateZero(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
// The range of a Date.
const QDate kFirstDate(100, 1, 1);
const QDate kLastDate(9999, 12, 31);
// Far beyond the range either way: a value past it cannot be a Date.
constexpr double kFarOutDays = 1e7;
} // namespace

double DoubleFromDate(const QDateTime &when)
{
    const double days = double(kDateZero.daysTo(when.date()));
    const double fraction = when.time().msecsSinceStartOfDay() / kMsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

std::optional<QDateTime> DateFromDouble(double value)
{
    if (!(std::fabs(value) < kFarOutDays)) // NaN and the infinities too
        return std::nullopt;
    // The whole days count from 30 December 1899, the fraction from that day's midnight. A time
    // that rounds to the next midnight is the start of the next day, later in time.
    const double days = std::trunc(value);
    const long long ms = std::llround(std::fabs(value - days) * kMsPerDay);
    const QDate day = kDateZero.addDays(qint64(days) + ms / qint64(kMsPerDay));
    if (day < kFirstDate || day > kLastDate)
        return std::nullopt;
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(ms % qint64(kMsPerDay))));
}

} // namespace vb
