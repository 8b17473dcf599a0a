#include "runtime/DateTime.h"

#include <QLocale>
#include <QRegularExpression>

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

} // namespace vb
