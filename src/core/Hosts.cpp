/*
 * Keeps the service addresses in one function-local HostSettings, which starts as the defaults.
 * load reads each key listed in kKeys from the "hosts" section over those defaults. A web-host
 * value that is not a service address is replaced by that key's unsetAddress. url joins a base, a
 * path and percent-encoded query pairs into a strict QUrl. Calls to current() made before load()
 * see the defaults.
 */
#include "core/Hosts.h"
#include "platform/Http.h"
#include "platform/SettingsStore.h"
#include "platform/WebAddress.h"
#include "runtime/VbError.h"

namespace Hosts {

namespace {
HostSettings &state()
{
    // Initialised on first use, so the state exists even if load() is never called.
    static HostSettings h = defaults();
    return h;
}
} // namespace

HostSettings defaults()
{
    HostSettings h;
    h.gameweb = QStringLiteral("http://www.runescape.com");
    h.gamehighscores = QStringLiteral("http://hiscore.runescape.com");
    h.gameworlds = QStringLiteral("runescape.com");
    h.fansite = QStringLiteral("http://fansite.invalid");
    h.fansitename = QStringLiteral("Fan Site");
    h.maker = QStringLiteral("http://maker.invalid");
    h.makerhosting = QStringLiteral("http://makerhosting.invalid");
    h.imagehost = QStringLiteral("http://imagehost.invalid:80");
    h.imagehostname = QStringLiteral("Image Host");
    h.imagehosthome = QStringLiteral("http://imagehost.invalid/");
    return h;
}

namespace {
// Each setting of the section, in the order the settings file lists them; `address` marks the web
// hosts (the world-server domain is a bare domain, the display names are texts).
struct Key {
    const char *name;
    QString HostSettings::*field;
    bool address;
};
// This table drives both load and writeMissingDefaults. A new HostSettings field needs an entry
// here, or it is neither read nor written.
constexpr Key kKeys[] = {
    {"gameweb", &HostSettings::gameweb, true},
    {"gamehighscores", &HostSettings::gamehighscores, true},
    {"gameworlds", &HostSettings::gameworlds, false},
    {"fansite", &HostSettings::fansite, true},
    {"fansitename", &HostSettings::fansitename, false},
    {"maker", &HostSettings::maker, true},
    {"makerhosting", &HostSettings::makerhosting, true},
    {"imagehost", &HostSettings::imagehost, true},
    {"imagehostname", &HostSettings::imagehostname, false},
    {"imagehosthome", &HostSettings::imagehosthome, true},
};
} // namespace

// The value is checked as the URL it would build with an empty path, after trailing slashes are
// trimmed.
bool isServiceAddress(const QString &value) { return platform::isWebAddress(url(value, QString())); }

bool isSet(const QString &value) { return isServiceAddress(value) && !platform::isUnsetHost(url(value, QString())); }

QString unsetAddress(const QString &key) { return QStringLiteral("http://") + key + QStringLiteral(".invalid"); }

void load()
{
    const HostSettings d = defaults();
    const QString s = QString::fromLatin1(Section);
    // Every field is assigned in the loop, because kKeys lists all ten fields of HostSettings.
    HostSettings h;
    for (const Key &k : kKeys) {
        const QString key = QString::fromLatin1(k.name);
        QString value = platform::getSetting(s, key, d.*k.field);
        // Only address keys are checked. The world-server domain and the display names are taken
        // as stored, even when empty.
        if (k.address && !isServiceAddress(value)) {
            vb::reportFailure(QStringLiteral("Hosts.load()"),
                              QStringLiteral("The setting %1 of the %2 section is not an http or https address with a host name; "
                                             "the service is not asked")
                                  .arg(key, s));
            value = unsetAddress(key);
        }
        h.*k.field = value;
    }
    // The shared state is replaced in one assignment, after every key has been read.
    state() = h;
}

void writeMissingDefaults()
{
    const HostSettings d = defaults();
    QList<QPair<QString, QString>> rows;
    for (const Key &k : kKeys)
        rows.append({QString::fromLatin1(k.name), d.*k.field});
    platform::saveMissingSettings(QString::fromLatin1(Section), rows);
}

const HostSettings &current() { return state(); }
void set(const HostSettings &hosts) { state() = hosts; }

// Unreserved characters stay as they are; "a b&c" becomes "a%20b%26c".
QString encodeQueryValue(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QUrl url(const QString &base, const QString &path, const Query &query)
{
    QString text = base;
    // Trimming the base's trailing slashes avoids a doubled slash when the path starts with one.
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    text += path;
    for (const auto &kv : query) {
        // A path that already holds a fixed query makes the first pair join with "&" instead of
        // "?".
        text += text.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
        text += kv.first + QLatin1Char('=') + encodeQueryValue(kv.second);
    }
    // Strict parsing makes malformed text give an invalid QUrl rather than a silently repaired
    // one.
    return QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
}

} // namespace Hosts
