// Settings values as the user may type them: the input is a value (each byte one character) given
// to every key of the hosts section and to a link, and a line of the settings file. Properties: no
// crash; a web host in use is an http or https address with a host, and a page built on it keeps
// that host; any other value is the key's unset address, which is never asked, with one failure
// per such key; the other keys keep the value as it stands; a link opens nothing but an http or
// https address with a host, and a link that opens nothing fails; a value the program writes reads
// back unchanged from the file; a line of the file reads without a crash.

#include "FuzzSupport.h"
#include "core/Hosts.h"
#include "core/Links.h"
#include "platform/Http.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "platform/WebAddress.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

void checkHosts(const QString &value)
{
    const QString section = QString::fromLatin1(Hosts::Section);
    const char *addresses[] = {"gameweb", "gamehighscores", "fansite", "maker", "makerhosting", "imagehost", "imagehosthome"};
    const char *texts[] = {"gameworlds", "fansitename", "imagehostname"};
    for (const char *key : addresses)
        platform::saveSetting(section, QString::fromLatin1(key), value);
    for (const char *key : texts)
        platform::saveSetting(section, QString::fromLatin1(key), value);
    fuzz::failures() = 0;
    Hosts::load();
    const HostSettings &h = Hosts::current();
    const QString *used[] = {&h.gameweb, &h.gamehighscores, &h.fansite, &h.maker, &h.makerhosting, &h.imagehost, &h.imagehosthome};
    const bool accepted = *used[0] == value;
    for (size_t i = 0; i < std::size(addresses); ++i) {
        const QString &address = *used[i];
        const QUrl page = Hosts::url(address, QStringLiteral("/pages/news.php"), {{QStringLiteral("q"), value}});
        FUZZ_CHECK(platform::isWebAddress(page));
        FUZZ_CHECK(page.host() == Hosts::url(address, QString()).host());
        if (accepted) {
            FUZZ_CHECK(address == value);
            FUZZ_CHECK(Hosts::isServiceAddress(value));
        } else {
            FUZZ_CHECK(address == Hosts::unsetAddress(QString::fromLatin1(addresses[i])));
            FUZZ_CHECK(platform::isUnsetHost(page));
        }
    }
    FUZZ_CHECK(fuzz::failures() == (accepted ? 0 : int(std::size(addresses))));
    FUZZ_CHECK(h.gameworlds == value && h.fansitename == value && h.imagehostname == value);
}

void checkLinks(const QString &value)
{
    const Link link{QStringLiteral("Site"), value};
    for (const QUrl &page : {Links::homePage(link), Links::sponsorPage(link), QUrl(value)}) {
        platform::ShellRecorder shell;
        bool failed = false;
        try {
            Links::openPage(page);
        } catch (const vb::VbError &) {
            failed = true;
        }
        FUZZ_CHECK(failed == shell.calls().empty());
        for (const platform::ShellRecorder::Call &call : shell.calls()) {
            FUZZ_CHECK(call.kind == platform::ShellRecorder::Call::WebAddress);
            FUZZ_CHECK(platform::isWebAddress(QUrl(call.target)));
        }
    }
}

// Each file is read under a name of its own: the settings of a name once read stay cached in the
// process.
QString freshPath(const QTemporaryDir &dir)
{
    static int n = 0;
    return dir.path() + QStringLiteral("/%1.ini").arg(++n);
}

void checkFile(const QString &value, const QByteArray &line)
{
    static QTemporaryDir dir;
    // Written as the store writes (platform::saveSetting), without waiting for the disk each time.
    const QString writer = freshPath(dir), written = freshPath(dir);
    {
        QSettings file(writer, QSettings::IniFormat);
        file.setAtomicSyncRequired(false);
        file.setValue(QStringLiteral("links/search"), value);
        file.sync();
        FUZZ_CHECK(file.status() == QSettings::NoError);
    }
    {
        // A copy of the bytes: a file of a name once read is not parsed again.
        QFile from(writer), to(written);
        FUZZ_CHECK(from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly));
        to.write(from.readAll());
    }
    FUZZ_CHECK(platform::settingText(QSettings(written, QSettings::IniFormat).value(QStringLiteral("links/search"))) == value);
    QFile::remove(writer);
    QFile::remove(written);

    const QString typed = freshPath(dir);
    {
        QFile file(typed);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        file.write("[links]\nsearch=" + line + "\n");
    }
    checkLinks(platform::settingText(QSettings(typed, QSettings::IniFormat).value(QStringLiteral("links/search"))));
    QFile::remove(typed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString value = fuzz::text(data, size);
    checkHosts(value);
    checkLinks(value);
    checkFile(value, fuzz::bytes(data, size));
    return 0;
}
