#pragma once
// The general date-and-time text: the locale's short date (four-digit year) and its long time
// without the time zone, as "12/14/2026 5:36:37 PM" in English (United States).

#include <QDateTime>
#include <QString>
#include <optional>

namespace vb {

QString GeneralDate(const QDateTime &when);
QString ShortDateText(const QDate &date);
QString LongTimeText(const QTime &time);

// A Date in its memory form: the days since 30 December 1899, whose fraction is the time of day,
// counted forward from that day's midnight for days before it too (-1.25 is 29 December 1899,
// 6:00).
double DoubleFromDate(const QDateTime &when);
// The Date of a day count, to the millisecond: a time within half a millisecond of midnight is
// the start of the next day, whatever the sign of the count. Empty when the result lies outside
// the range of a Date, 1 January 100 to 31 December 9999 (NaN and the infinities too).
std::optional<QDateTime> DateFromDouble(double value);

} // namespace vb
