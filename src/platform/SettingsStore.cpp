#include "platform/SettingsStore.h"

#include <QSettings>

namespace platform {

namespace {
QSettings &store()
{
    // Created on first use, after the test main or the program main has chosen the folder.
    static QSettings s(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kAppName), QString::fromLatin1(kAppName));
    return s;
}
QString fullKey(const QString &section, const QString &key) { return section + QLatin1Char('/') + key; }
} // namespace

QString getSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    const QVariant v = store().value(fullKey(section, key));
    return v.isValid() ? v.toString() : defaultValue;
}

void saveSetting(const QString &section, const QString &key, const QString &value) { store().setValue(fullKey(section, key), value); }

void syncSettings() { store().sync(); }

void clearAllSettings()
{
    store().clear();
    store().sync();
}

QString settingsFilePath() { return store().fileName(); }

} // namespace platform
