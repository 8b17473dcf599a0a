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

void load()
{
    const HostSettings d = defaults();
    const QString s = QString::fromLatin1(Section);
    HostSettings h;
    h.gameweb = platform::getSetting(s, QStringLiteral("gameweb"), d.gameweb);
    h.gamehighscores = platform::getSetting(s, QStringLiteral("gamehighscores"), d.gamehighscores);
    h.gameworlds = platform::getSetting(s, QStringLiteral("gameworlds"), d.gameworlds);
    h.fansite = platform::getSetting(s, QStringLiteral("fansite"), d.fansite);
    h.fansitename = platform::getSetting(s, QStringLiteral("fansitename"), d.fansitename);
    h.maker = platform::getSetting(s, QStringLiteral("maker"), d.maker);
    h.makerhosting = platform::getSetting(s, QStringLiteral("makerhosting"), d.makerhosting);
    h.imagehost = platform::getSetting(s, QStringLiteral("imagehost"), d.imagehost);
    h.imagehostname = platform::getSetting(s, QStringLiteral("imagehostname"), d.imagehostname);
    h.imagehosthome = platform::getSetting(s, QStringLiteral("imagehosthome"), d.imagehosthome);
    state() = h;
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
