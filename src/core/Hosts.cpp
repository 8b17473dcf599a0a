#include "core/Hosts.h"
#include "platform/SettingsStore.h"

namespace Hosts {

namespace {
HostSettings &state()
{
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
// Each setting of the section, in the order the settings file lists them.
struct Key {
    const char *name;
    QString HostSettings::*field;
};
constexpr Key kKeys[] = {
    {"gameweb", &HostSettings::gameweb},       {"gamehighscores", &HostSettings::gamehighscores},
    {"gameworlds", &HostSettings::gameworlds}, {"fansite", &HostSettings::fansite},
    {"fansitename", &HostSettings::fansitename}, {"maker", &HostSettings::maker},
    {"makerhosting", &HostSettings::makerhosting}, {"imagehost", &HostSettings::imagehost},
    {"imagehostname", &HostSettings::imagehostname}, {"imagehosthome", &HostSettings::imagehosthome},
};
} // namespace

void load()
{
    const HostSettings d = defaults();
    const QString s = QString::fromLatin1(Section);
    HostSettings h;
    for (const Key &k : kKeys)
        h.*k.field = platform::getSetting(s, QString::fromLatin1(k.name), d.*k.field);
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

QString encodeQueryValue(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QUrl url(const QString &base, const QString &path, const Query &query)
{
    QString text = base;
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    text += path;
    for (const auto &kv : query) {
        text += text.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
        text += kv.first + QLatin1Char('=') + encodeQueryValue(kv.second);
    }
    return QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
}

} // namespace Hosts
