#pragma once
// The general date-and-time text: the locale's short date (four-digit year) and its long time
// without the time zone, as "12/14/2026 5:36:37 PM" in English (United States).

#include <QDateTime>
#include <QString>

namespace vb {

QString GeneralDate(const QDateTime &when);
QString ShortDateText(const QDate &date);
QString LongTimeText(const QTime &time);

} // namespace vb
