#pragma once
// The per-user settings store: text values by section and key under the application
// "Tavrola Portable", kept in an INI file. A missing key gives the caller's default.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace platform {

inline constexpr const char *kAppName = "Tavrola Portable";

// A stored value is read whole: a value typed with commas and without quotes (which the INI
// format reads as a list) is its items joined by ",".
QString getSetting(const QString &section, const QString &key, const QString &defaultValue);
// Written so that getSetting reads it back unchanged, commas included.
void saveSetting(const QString &section, const QString &key, const QString &value);
// The text of a value as the INI format read it (what getSetting gives for a stored key).
QString settingText(const QVariant &stored);
// Writes each key the section lacks with the value given (keys already stored keep theirs) and,
// when one was written, writes the store to disk.
void saveMissingSettings(const QString &section, const QList<QPair<QString, QString>> &keysAndValues);
// Writes pending changes to disk; false when the store could not be written.
bool syncSettings();
// Forgets every stored value (tests).
void clearAllSettings();
// The INI file behind the store.
QString settingsFilePath();

} // namespace platform
