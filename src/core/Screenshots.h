#pragma once
// What screenshots are called and where they go: the rule of the screenshot command and the
// selection window. The folder is Screenshots::folder (ScreenshotFolder.h), which "View
// Screenshots" and the image uploader's start folder use too.
//
// Folder: "<program folder>/Screenshots", created when missing; when it cannot be made, the
// program folder. Type: ScreenshotType with blanks trimmed when it is ".png", ".jpg", ".gif" or
// ".bmp" in any letter case; anything else saves as ".png", and ScreenshotType becomes ".png".
// Name: "MMM dd - hh.mm.ss AMPM" + type, such as "Dec 13 - 09.05.07 PM.png"; a name taken
// already gets " (2)", " (3)" ... before its extension, so a second screenshot within the same
// second does not overwrite the first.

#include "core/ScreenshotFolder.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace Screenshots {

// The file type a ScreenshotType text saves as: the known type in small letters, or "" when it
// is none of the four.
QString knownType(const QString &screenshotType);

// The file name for a moment: the locale's abbreviated month, a blank, the day in two digits,
// " - ", the hour on a 12-hour clock (12, 01 ... 11) in two digits, ".", the minutes, ".", the
// seconds, a blank and the locale's AM or PM text, then the type (with its dot).
QString fileName(const QDateTime &when, const QLocale &locale, const QString &type);

// The path for `name` in `folder` that no file takes yet.
QString freePath(const QString &folder, const QString &name);

// The whole rule for a screenshot taken now: makes the folder when missing, sets ScreenshotType
// to ".png" when it is not a known type, and returns the free path to save to.
QString newScreenshotPath(const QDateTime &now, const QLocale &locale);

} // namespace Screenshots
