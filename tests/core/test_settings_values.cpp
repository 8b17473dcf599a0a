#include "TestSandbox.h"
#include "core/Hosts.h"
#include "platform/Http.h"
#include "platform/SettingsStore.h"

#include <QSettings>
#include <QTemporaryDir>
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

// A host is set when it is a web address outside the reserved domain .invalid, in any letter case,
// with or without the root's trailing dot:
// the menu items built on it are enabled.
TEST(HostSettings, AHostIsSetWhenItIsAWebAddressOutsideTheReservedDomain)
{
    const struct {
        const char *value;
        bool set;
    } cases[] = {
        {"http://maker.invalid", false}, {"https://Fan.INVALID:8080/", false}, {"http://invalid", false}, {"ftp://maker.test", false},
        {"", false}, {"http://maker.test", true}, {"http://invalid.test", true}, {"http://127.0.0.3:9", true},
        // the root's dot written out names the same host
        {"http://a.invalid./", false}, {"http://invalid.", false}, {"http://maker.test.", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Hosts::isSet(QString::fromLatin1(c.value)), c.set) << c.value;
    for (const char *key : {"fansite", "maker", "makerhosting", "imagehost", "imagehosthome"})
        EXPECT_FALSE(Hosts::isSet(Hosts::unsetAddress(QString::fromLatin1(key)))) << key;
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

// A value is read whole: a comma typed without quotes is part of it, and what the program writes
// reads back unchanged from the file.
TEST(SettingsStore, ValuesAreReadWholeAndWrittenToReadBack)
{
    TestSandbox sb;
    QTemporaryDir dir;
    const QString typed = dir.path() + QStringLiteral("/typed.ini");
    {
        QFile file(typed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[links]\nsearch=https://search.test/?q=a,b\nmail=a,b,,c\nvideo=\"https://v.test/?q=a,b\"\n");
    }
    QSettings read(typed, QSettings::IniFormat);
    EXPECT_EQ(platform::settingText(read.value(QStringLiteral("links/search"))), QStringLiteral("https://search.test/?q=a,b"));
    EXPECT_EQ(platform::settingText(read.value(QStringLiteral("links/mail"))), QStringLiteral("a,b,,c"));
    EXPECT_EQ(platform::settingText(read.value(QStringLiteral("links/video"))), QStringLiteral("https://v.test/?q=a,b"));

    const QString values[] = {QStringLiteral("https://search.test/?q=a,b"), QStringLiteral(" a, b "), QStringLiteral("@x,@y"),
                              QStringLiteral("a;b=c\"d"), QStringLiteral("line\r\nend")};
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        platform::saveSetting(QStringLiteral("links"), QStringLiteral("search"), value);
        ASSERT_TRUE(platform::syncSettings());
        // Read as another program would: a copy of the file, with nothing of this process's cache.
        const QString copy = dir.path() + QStringLiteral("/copy-%1.ini").arg(qHash(value));
        ASSERT_TRUE(QFile::copy(platform::settingsFilePath(), copy));
        EXPECT_EQ(platform::settingText(QSettings(copy, QSettings::IniFormat).value(QStringLiteral("links/search"))), value);
    }
}

// A value typed by hand as the README shows (its three lines come first): a ";" inside double quotes, "\"" for a quote and "\\"
// for a backslash keep them; typed bare, a ";" ends the value, a quote is dropped and a backslash
// takes the character after it along.
TEST(SettingsStore, HandWrittenValuesKeepSemicolonsQuotesAndBackslashes)
{
    struct Case { const char *line; QString value; };
    const Case cases[] = {
        {"search=\"https://search.example/?q=a;b\"", QStringLiteral("https://search.example/?q=a;b")},
        {"searchname=The \\\"best\\\" search", QStringLiteral("The \"best\" search")},
        {"help1=https://help.example/files\\\\@home", QStringLiteral("https://help.example/files\\@home")},
        {"search=\"https://h.test/?q=a;b,c\"", QStringLiteral("https://h.test/?q=a;b,c")},
        {"search=\"https://h.test/?q=\\\"a;b\\\"\"", QStringLiteral("https://h.test/?q=\"a;b\"")},
        {"search=https://h.test/?q=a;b", QStringLiteral("https://h.test/?q=a")},
        {"searchname=The \"best\" search", QStringLiteral("The bestsearch")},
        {"help1=https://h.test/files\\@home", QStringLiteral("https://h.test/fileshome")},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const QString path = dir.path() + QStringLiteral("/typed-%1.ini").arg(qHash(QByteArray(c.line)));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("[links]\n") + c.line + '\n');
        }
        const QByteArray key = QByteArray(c.line).left(QByteArray(c.line).indexOf('='));
        const QVariant read = QSettings(path, QSettings::IniFormat).value(QStringLiteral("links/") + QString::fromLatin1(key));
        EXPECT_EQ(platform::settingText(read).toStdString(), c.value.toStdString());
    }
}
