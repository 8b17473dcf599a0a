// The database window's page readers on fixture pages: item, monster and market rows, the single
// match pages, the page header, totals, the search addresses, the links taken from pages and the
// picture cache names.

#include "DatabaseFixturePages.h"
#include "core/DatabaseSearch.h"
#include "core/Hosts.h"
#include "core/ItemDatabase.h"
#include "core/MonsterDatabase.h"
#include "core/PriceGuide.h"
#include "runtime/VbError.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

using DatabaseSearch::Row;

namespace {

const QString kBase = QStringLiteral("http://fan.test:8080");

MarkerScanner scan(const QByteArray &page) { return MarkerScanner(QString::fromLatin1(page)); }

QStringList column(const QVector<Row> &rows, int field)
{
    QStringList out;
    for (const Row &r : rows)
        out << r.value(field);
    return out;
}

QString decodedQuery(const QUrl &url, const char *key) { return QUrlQuery(url).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); }

// The rows of a list page from where the reader of its kind starts them.
QVector<Row> itemRows(const QByteArray &page, int count = 25)
{
    const MarkerScanner s = scan(page);
    return ItemDatabase::Rows(s, DatabaseSearch::PageHeaderEnd(s), count, kBase);
}
QVector<Row> monsterRows(const QByteArray &page, int count = 25)
{
    const MarkerScanner s = scan(page);
    return MonsterDatabase::Rows(s, DatabaseSearch::PageHeaderEnd(s), count, kBase);
}
QVector<Row> marketRows(const QByteArray &page, int count = 200)
{
    const MarkerScanner s = scan(page);
    return PriceGuide::MarketRows(s, PriceGuide::MarketPages().rowStart(s), count, kBase);
}

class DatabaseAddresses : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostSettings h = Hosts::defaults();
        h.fansite = kBase;
        Hosts::set(h);
    }
    void TearDown() override { Hosts::set(Hosts::defaults()); }
};

} // namespace

TEST(DatabasePages, MarkersWithinAPartOfThePage)
{
    const MarkerScanner page(QStringLiteral("<td><IMG SRC=\"member.gif\"></td><td>p_u.gif</td>"));
    struct Case { int from, to; const char *marker; int found; };
    const Case cases[] = {
        {1, 30, "member.gif", 15}, {1, 25, "member.gif", 15}, {1, 24, "member.gif", 0}, // whole inside or not at all
        {16, 30, "member.gif", 0}, {30, 60, "p_u.gif", 36}, {30, 99, "p_u.gif", 36},    // a bound past the end
        {60, 99, "p_u.gif", 0}, {0, 30, "member.gif", 0}, {20, 10, "member.gif", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(page.findWithin(c.from, c.to, QString::fromLatin1(c.marker)), c.found) << c.from << " " << c.to << " " << c.marker;
}

TEST(DatabasePages, ItemRowsReadEveryField)
{
    const QVector<Row> rows = itemRows(fixture::itemListPage("3", 1, 1, fixture::itemRows(1, 3)));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (Row{"Item 1", kBase + "/img/items/1.gif", kBase + "/items.php?id=1", "Yes", "Yes", "Quest 1"}));
    EXPECT_EQ(column(rows, ItemDatabase::Name), (QStringList{"Item 1", "Item 2", "Item 3"}));
    EXPECT_EQ(column(rows, ItemDatabase::Tradeable), (QStringList{"Yes", "Yes", "No"}));
    // At most count rows; a page that ends early ends the rows (no copies of the last row).
    EXPECT_EQ(itemRows(fixture::itemListPage("3", 1, 1, fixture::itemRows(1, 3)), 2).size(), 2);
    EXPECT_EQ(itemRows(fixture::itemListPage("30", 1, 2, fixture::itemRows(1, 3)), 25).size(), 3);
    // A row cut short (no quest cell) is not listed, and neither is anything after it.
    QByteArray broken = fixture::itemRow(1, "Whole") + "<tr><td class=\"tablebottom\"><img src=\"/x.gif\" alt=\"\"></td></tr>";
    EXPECT_EQ(column(itemRows(fixture::itemListPage("2", 1, 1, broken)), ItemDatabase::Name), QStringList{"Whole"});
}

TEST(DatabasePages, LinksKeepEveryAmpersandAndStayOnTheFanSite)
{
    struct Case { const char *link; QString address; };
    const Case cases[] = {
        {"/items.php?id=1&amp;x=y&amp;z=w", kBase + "/items.php?id=1&x=y&z=w"}, // every escaped ampersand
        {"@evil.example/x", kBase + "/@evil.example/x"},                          // a path on the fan site
        {".evil.example/x", kBase + "/.evil.example/x"},
        {"javascript:alert(1)", QString()},                                      // not a web address
        {"//evil.example/x", QString()},                                         // another host
        {"http://evil.example/x", QString()},
        {"http://fan.test:8080@evil.example/x", QString()},
        {"http://fan.test:9090/x", QString()},                                   // another port
        {"HTTP://FAN.TEST:8080/x", kBase + "/x"},
    };
    for (const Case &c : cases) {
        const QVector<Row> rows = itemRows(fixture::itemListPage("1", 1, 1, fixture::itemRow(1, "One", c.link)));
        ASSERT_EQ(rows.size(), 1) << c.link;
        EXPECT_EQ(rows[0][ItemDatabase::Info], c.address) << c.link;
        EXPECT_EQ(DatabaseSearch::IsSiteAddress(kBase, rows[0][ItemDatabase::Info]), !c.address.isEmpty()) << c.link;
    }
    // A plain path from the root reads as the address parser makes it.
    for (const char *path : {"/a-b_c.d~e/f?g=h&i=j;k:l@m+n,o!p$q'r(s)t*u", "/", "/x/./y", "/x/../y", "/x/..", "/a b", "/caf\xc3\xa9", "/%41"}) {
        const QString text = QString::fromUtf8(path);
        const QString parsed = QUrl(kBase + QLatin1Char('/')).resolved(QUrl(text)).toString(QUrl::FullyEncoded);
        EXPECT_EQ(DatabaseSearch::SiteAddress(kBase, text), parsed) << path;
    }
    EXPECT_FALSE(DatabaseSearch::IsSiteAddress(kBase, QString()));
    EXPECT_FALSE(DatabaseSearch::IsSiteAddress(kBase, QStringLiteral("file:///etc/passwd")));
}

TEST(DatabasePages, SingleItemPage)
{
    const Row row = ItemDatabase::Single(scan(fixture::itemDetailPage()), kBase);
    EXPECT_EQ(row, (Row{"Rune Axe", kBase + "/img/items/rune_axe.gif", kBase + "/items.php?id=12&view=full&lang=en", "No", "Yes", "Dragon Slayer"}));
    // The page's first item link is the one taken, wherever it stands.
    QByteArray withNavigation = fixture::itemDetailPage();
    withNavigation.replace("<a href=\"/index.php\">", "<a href=\"items.php?list=all\" class=\"nav\">");
    EXPECT_EQ(ItemDatabase::Single(scan(withNavigation), kBase)[ItemDatabase::Info], kBase + "/items.php?list=all");
}

TEST(DatabasePages, MonsterRowsTakeTheLayoutOfTheirFirstMarker)
{
    const QByteArray pictured = fixture::monsterPictureRow(12, "Goblin");
    const QByteArray plain = fixture::monsterNoPictureRow(5, "Chicken");
    const Row goblin{"Goblin", kBase + "/img/npcimg/12.gif", kBase + "/monsters.php?id=12", "Yes", "12", "120", "Cave 12"};
    const Row chicken{"Chicken", kBase + "/img/npcimg/nopic.gif", kBase + "/monsters.php?id=5&view=1", "No", "5", "50", "Field 5"};
    struct Case { const char *what; QByteArray rows; QVector<Row> expected; };
    const Case cases[] = {
        {"picture only", pictured, {goblin}},
        {"no picture only", plain, {chicken}},
        {"picture, then none", pictured + plain, {goblin, chicken}},
        {"none, then picture", plain + pictured, {chicken, goblin}},
        {"neither", "<tr><td class=\"tablebottom\">x</td></tr>", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(monsterRows(fixture::monsterListPage("2", 1, 1, c.rows)), c.expected) << c.what;
    EXPECT_EQ(monsterRows(fixture::monsterListPage("25", 1, 1, fixture::monsterRows(1, 25))).size(), 25);
}

TEST(DatabasePages, SingleMonsterPage)
{
    EXPECT_EQ(MonsterDatabase::Single(scan(fixture::monsterDetailPage()), kBase),
              (Row{"Goblin", kBase + "/img/npcimg/12.gif", kBase + "/monsters.php?id=12&view=full", "No", "2", "5", "Lumbridge"}));
}

TEST(DatabasePages, MarketRowsReadEightCells)
{
    const QVector<Row> rows = marketRows(fixture::marketPage("3", 1, 1, 1, 3));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (Row{"Market Item 1", "1,000 gp", "Increased by 1", kBase + "/priceguide.php?report=1&show=1", "Yes",
                            kBase + "/graph.php?id=1", "Armour &amp; Weapons", kBase + "/priceguide.php?cat=4", kBase + "/report.php?id=1&y=2"}));
    EXPECT_EQ(column(rows, PriceGuide::MarketChange), (QStringList{"Increased by 1", "Decreased by 2", "No Change"}));
    EXPECT_EQ(column(rows, PriceGuide::MarketMembers), (QStringList{"Yes", "No", "Yes"}));
    EXPECT_EQ(column(rows, PriceGuide::MarketPrice), (QStringList{"1,000 gp", "2,000 gp", "3,000 gp"}));

    const QByteArray down = fixture::marketRow(15, "Coal", false, fixture::Change::Down);
    EXPECT_EQ(marketRows(fixture::marketPage("1", 1, 1, 1, 1, down))[0][PriceGuide::MarketChange], QStringLiteral("Decreased by 15"));
    // The rows start at the results' start marker on every page.
    QByteArray before = fixture::marketPage("1", 1, 1, 1, 1);
    before.replace("<!-- Search Results: Start -->", "");
    EXPECT_TRUE(marketRows(before).isEmpty());
}

TEST(DatabasePages, TotalsAndPageHeaders)
{
    EXPECT_EQ(ItemDatabase::Pages().total(scan(fixture::itemListPage("53", 1, 3, {}))), QStringLiteral("53"));
    EXPECT_EQ(MonsterDatabase::Pages().total(scan(fixture::monsterListPage("1,234", 1, 50, {}))), QStringLiteral("1,234"));
    EXPECT_EQ(PriceGuide::Total(scan(fixture::marketPage("250", 1, 2, 1, 2))), QStringLiteral("250"));
    EXPECT_EQ(DatabaseSearch::PageCountText(scan(fixture::itemListPage("53", 1, 3, {})), QStringLiteral(" of ")), QStringLiteral("3"));
    // The market page's " of" skips the blank after it as well.
    EXPECT_EQ(PriceGuide::MarketPages().pageCountText(scan(fixture::marketPage("250", 1, 2, 1, 2))), QStringLiteral("2"));
    EXPECT_EQ(DatabaseSearch::PageCountText(scan("<td>PAGE 1 OF  12 </td>"), QStringLiteral(" of ")), QStringLiteral(" 12 "));

    struct Case { const char *total; long long number; bool numeric; };
    const Case cases[] = {
        {"53", 53, true}, {"1,234", 1234, true}, {" 7 ", 7, true}, {"0", 0, true},
        {"12 items", 12, false}, {"abc", 0, false}, {"", 0, false}, {"-5", 0, true},
    };
    for (const Case &c : cases) {
        bool numeric = !c.numeric;
        EXPECT_EQ(DatabaseSearch::TotalNumber(QString::fromLatin1(c.total), &numeric), c.number) << c.total;
        EXPECT_EQ(numeric, c.numeric) << c.total;
    }
}

TEST_F(DatabaseAddresses, SearchAddresses)
{
    struct Case { QUrl url; const char *path; const char *area; const char *term; const char *page; };
    const Case cases[] = {
        {ItemDatabase::Address(1, "Obtained From", "rune"), "/items.php", "obtain", "rune", ""},
        {ItemDatabase::Address(1, "Examine", "rune axe & co"), "/items.php", "examine", "rune axe & co", ""},
        {ItemDatabase::Address(3, "Name", "a=b#c"), "/items.php", "name", "a=b#c", "3"},
        {MonsterDatabase::Address(1, "Attack Style", "magic"), "/monsters.php", "attack style", "magic", "1"},
        {MonsterDatabase::Address(2, "Race", "dwarf"), "/monsters.php", "race", "dwarf", "2"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.url.host(), QStringLiteral("fan.test"));
        EXPECT_EQ(c.url.path(), QString::fromLatin1(c.path));
        EXPECT_EQ(decodedQuery(c.url, "search_area"), QString::fromLatin1(c.area)) << c.term;
        EXPECT_EQ(decodedQuery(c.url, "search_term"), QString::fromLatin1(c.term)) << c.term;
        EXPECT_EQ(decodedQuery(c.url, "page"), QString::fromLatin1(c.page)) << c.term;
    }
    EXPECT_EQ(fixture::targetOf(ItemDatabase::Address(1, "Name", "rune")), QByteArray("/items.php?search_area=name&search_term=rune"));
    EXPECT_EQ(fixture::targetOf(ItemDatabase::Address(2, "Name", "rune")),
              QByteArray("/items.php?page=2&order=ASC&category=name&search_area=name&search_term=rune"));
    EXPECT_EQ(fixture::targetOf(PriceGuide::MarketAddress(1, "Armour & Weapons", "rune")),
              QByteArray("/priceguide.php?search_terms=rune&search_area=4&price_low=0&price_high=0&member=1&all_prices=1&sortby=name&sort=ASC&ppage=200"));
    EXPECT_EQ(fixture::targetOf(PriceGuide::MarketAddress(2, "All Categories", "rune")),
              QByteArray("/priceguide.php?search_terms=rune&search_area=1&price_low=0&price_high=0&all_prices=1&member=1&ppage=200&page=2"));
}

TEST(DatabasePages, MarketCategoryNumbers)
{
    const QStringList entries = PriceGuide::MarketCategories();
    const int numbers[] = {1, 2, 4, 5, 8, 7, 6, 3, 9, 10};
    ASSERT_EQ(entries.size(), 10);
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(PriceGuide::CategoryNumber(entries[i]), numbers[i]) << entries[i].toStdString();
    EXPECT_EQ(PriceGuide::CategoryNumber(QStringLiteral("magic, runecraft & PRAYER")), 5);
    EXPECT_EQ(PriceGuide::CategoryNumber(QStringLiteral("Fishing")), 10);
    EXPECT_EQ(PriceGuide::CategoryNumber(QString()), 10);
}

TEST(DatabasePages, PictureCacheNames)
{
    struct Case { const char *address; const char *name; };
    const Case cases[] = {
        {"http://fan.test/img/items/1.gif", "img_items_1.gif"},
        {"http://fan.test/img/npcimg/1.gif", "img_npcimg_1.gif"}, // the same last segment elsewhere
        {"http://fan.test/img//x.GIF?size=2#top", "img_x.GIF"},    // an empty segment, the query
        {"http://fan.test/img/a%20b%2F..%2Fc.jpg", "img_a_b_.._c.jpg"},
        {"http://fan.test/img/../../x.png", "img_.._.._x.png"},
        {"http://fan.test/..", ""},
        {"http://fan.test/", ""},
        {"", ""},
        {"http://fan.test/img/run.sh", ""},                        // no picture extension
        {"http://fan.test/img/x.gif.desktop", ""},
        {"http://fan.test/Errors.log", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DatabaseSearch::PictureCacheName(QString::fromLatin1(c.address)), QString::fromLatin1(c.name)) << c.address;
    const QString longName = DatabaseSearch::PictureCacheName(QStringLiteral("http://fan.test/") + QString(400, QLatin1Char('a')) + QStringLiteral(".gif"));
    EXPECT_EQ(longName.size(), 200);
    EXPECT_TRUE(longName.endsWith(QStringLiteral("a.gif")));
}

TEST(DatabasePages, OnlyRealPicturesAreOpened)
{
    QTemporaryDir dir;
    auto write = [&](const char *name, const QByteArray &bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    write("real.gif", fixture::tinyGif());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("real.bmp")), "BMP"));
    EXPECT_TRUE(DatabaseSearch::IsPictureFile(dir.filePath(QStringLiteral("real.gif"))));
    EXPECT_TRUE(DatabaseSearch::IsPictureFile(dir.filePath(QStringLiteral("real.bmp"))));
    EXPECT_FALSE(DatabaseSearch::IsPictureFile(write("fake.gif", "#!/bin/sh\nrm -rf ~\n")));
    EXPECT_FALSE(DatabaseSearch::IsPictureFile(write("script.sh", "#!/bin/sh\n")));
    QFile::copy(dir.filePath(QStringLiteral("real.gif")), dir.filePath(QStringLiteral("picture.desktop")));
    EXPECT_FALSE(DatabaseSearch::IsPictureFile(dir.filePath(QStringLiteral("picture.desktop"))));
    EXPECT_FALSE(DatabaseSearch::IsPictureFile(dir.filePath(QStringLiteral("missing.gif"))));
}
