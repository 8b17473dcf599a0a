#include "platform/SettingsStore.h"

#include <QSettings>
#include <memory>

namespace platform {

namespace {
std::unique_ptr<QSettings> newStore()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kAppName),
                                       QString::fromLatin1(kAppName));
}
std::unique_ptr<QSettings> &holder()
{
    static std::unique_ptr<QSettings> s;
    return s;
}
QSettings &store()
{
    // Created on first use, after the test main or the program main has chosen the folder.
    auto &s = holder();
    if (!s)
        s = newStore();
    return *s;
}
QString fullKey(const QString &section, const QString &key) { return section + QLatin1Char('/') + key; }
} // namespace

QString getSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    const QVariant v = store().value(fullKey(section, key));
    return v.isValid() ? settingText(v) : defaultValue;
}

QString settingText(const QVariant &stored)
{
    if (stored.metaType().id() == QMetaType::QStringList)
        return stored.toStringList().join(QLatin1Char(','));
    return stored.toString();
}

void saveSetting(const QString &section, const QString &key, const QString &value) { store().setValue(fullKey(section, key), value); }

void saveMissingSettings(const QString &section, const QList<QPair<QString, QString>> &keysAndValues)
{
    bool wrote = false;
    for (const auto &[key, value] : keysAndValues) {
        if (!store().contains(fullKey(section, key))) {
            saveSetting(section, key, value);
            wrote = true;
        }
    }
    if (wrote)
        syncSettings();
}

bool syncSettings()
{
    // A store keeps reporting its first failure: after one, a fresh store tells this sync's
    // outcome. It is made while the old one lives, so the values not written yet stay in the
    // file cache the two share.
    static bool lastFailed = false;
    if (lastFailed) {
        std::unique_ptr<QSettings> fresh = newStore();
        holder().swap(fresh);
    }
    store().sync();
    lastFailed = store().status() != QSettings::NoError;
    return !lastFailed;
}

void clearAllSettings()
{
    store().clear();
    store().sync();
}

QString settingsFilePath() { return store().fileName(); }

} // namespace platform
