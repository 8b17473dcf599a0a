#include "TestSandbox.h"
#include "core/Hosts.h"
#include "platform/Http.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

namespace {
void setHost(const char *key, const QString &value) { platform::saveSetting(QStringLiteral("hosts"), QString::fromLatin1(key), value); }
} // namespace

// A web host's setting is used only when it is an http or https address with a host name; any
// other value stands for a service that is not set, and the key is named once in the log.
TEST(HostSettings, OnlyWebAddressesAreUsed)
{
    struct Case { QString value; bool used; };
    const Case cases[] = {
        {QStringLiteral("file:///etc/passwd#"), false},
        {QStringLiteral("data:text/plain,9.9"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("ftp://maker.test"), false},
        {QStringLiteral("/etc"), false},
        {QStringLiteral("maker.test"), false},
        {QStringLiteral("http://"), false},
        {QString(), false},
        {QStringLiteral("http://maker.test"), true},
        {QStringLiteral("HTTPS://maker.test:8443/"), true},
        {QStringLiteral("http://127.0.0.3:9"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        TestSandbox sb;
        setHost("maker", c.value);
        Hosts::load();
        Hosts::load(); // a second read does not change the value it gives
        if (c.used) {
            EXPECT_EQ(Hosts::current().maker, c.value);
            EXPECT_TRUE(sb.errorLogLines().isEmpty());
            continue;
        }
        EXPECT_EQ(Hosts::current().maker, QStringLiteral("http://maker.invalid"));
        EXPECT_TRUE(platform::isUnsetHost(Hosts::url(Hosts::current().maker, QStringLiteral("/pages/news.php"))));
        ASSERT_EQ(sb.errorLogLines().size(), 2); // one for each read
        EXPECT_TRUE(sb.errorLogLines()[0].endsWith(QStringLiteral(
            "Error in procedure Hosts.load(): The setting maker of the hosts section is not an http or https address with a host name; "
            "the service is not asked")));
    }
}

// Every web host follows the rule, each named on its own line; the world-server domain and the
// display names are not addresses and are read as they stand.
TEST(HostSettings, EachWebHostIsCheckedAndTheOtherKeysAreNot)
{
    TestSandbox sb;
    const QString local = QStringLiteral("file:///etc/passwd#");
    for (const char *key : {"gameweb", "gamehighscores", "gameworlds", "fansite", "fansitename", "maker", "makerhosting", "imagehost",
                            "imagehostname", "imagehosthome"})
        setHost(key, local);
    Hosts::load();
    const HostSettings &h = Hosts::current();
    for (const QString *address : {&h.gameweb, &h.gamehighscores, &h.fansite, &h.maker, &h.makerhosting, &h.imagehost, &h.imagehosthome})
        EXPECT_TRUE(platform::isUnsetHost(QUrl(*address))) << address->toStdString();
    EXPECT_EQ(h.gameworlds, local);
    EXPECT_EQ(h.fansitename, local);
    EXPECT_EQ(h.imagehostname, local);
    const QStringList lines = sb.errorLogLines();
    ASSERT_EQ(lines.size(), 7);
    const char *named[] = {"gameweb", "gamehighscores", "fansite", "maker", "makerhosting", "imagehost", "imagehosthome"};
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(lines[i].contains(QStringLiteral("The setting %1 of the hosts section").arg(QString::fromLatin1(named[i])))) << lines[i].toStdString();
}
