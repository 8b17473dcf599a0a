/*
 * Builds a screenshot's save path in three steps. newScreenshotPath takes the folder from
 * folder(true) and settles the type through knownType, writing ".png" back into the ScreenshotType
 * global when the setting is not a known type. It then names the file after the moment and lets
 * freePath add a counter until no file has that path.
 */
#include "core/Screenshots.h"

#include "core/Settings.h"

#include <QFileInfo>

namespace Screenshots {

namespace {
// Pads to two digits with zeros: 7 gives "07", 13 stays "13".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
} // namespace

QString knownType(const QString &screenshotType)
{
    const QString type = screenshotType.trimmed().toLower();
    for (const char *known : {".png", ".jpg", ".gif", ".bmp"})
        if (type == QLatin1String(known))
            return type;
    return QString();
}

QString fileName(const QDateTime &when, const QLocale &locale, const QString &type)
{
    const QTime time = when.time();
    // Hours 0 and 12 both become 12, so 0 gives 12, 12 gives 12 and 13 gives 1.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    // Hours 0 to 11 take the locale's AM text and 12 to 23 its PM text.
    const QString designator = time.hour() < 12 ? locale.amText() : locale.pmText();
    return locale.toString(when.date(), QStringLiteral("MMM")) + QLatin1Char(' ') + twoDigits(when.date().day()) + QStringLiteral(" - ") +
           twoDigits(hour12) + QLatin1Char('.') + twoDigits(time.minute()) + QLatin1Char('.') + twoDigits(time.second()) + QLatin1Char(' ') +
           designator + type;
}

QString freePath(const QString &folder, const QString &name)
{
    QString path = folder + QLatin1Char('/') + name;
    if (!QFileInfo::exists(path))
        return path;
    // The last dot starts the extension, so "a.b.png" keeps the stem "a.b"; a name without a dot
    // gets its counter at the end.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    // Counts up from 2 and stops at the first unused path: with "x.png" and "x (2).png" taken, the
    // result is "x (3).png".
    for (int n = 2;; ++n) {
        path = folder + QLatin1Char('/') + stem + QStringLiteral(" (%1)").arg(n) + extension;
        if (!QFileInfo::exists(path))
            return path;
    }
}

QString newScreenshotPath(const QDateTime &now, const QLocale &locale)
{
    const QString where = folder(true);
    QString type = knownType(mdlRuneScape::ScreenshotType);
    if (type.isEmpty()) {
        // Written back so the global holds the type the file is actually saved as.
        mdlRuneScape::ScreenshotType = QStringLiteral(".png");
        type = mdlRuneScape::ScreenshotType;
    }
    return freePath(where, fileName(now, locale, type));
}

} // namespace Screenshots
