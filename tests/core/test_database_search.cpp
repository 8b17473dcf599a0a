// The search the database window's pages share, run against the fixture server with a listener
// that records what the window would be told: the pages fetched, the rows, the messages and the
// status texts, for each kind of page and each way a site answers.

#include "DatabaseFixturePages.h"
#include "FixtureHttpServer.h"
#include "TestSandbox.h"
#include "core/DatabaseSearch.h"
#include "core/Hosts.h"
#include "core/ItemDatabase.h"
#include "core/MonsterDatabase.h"
#include "core/PriceGuide.h"
#include "runtime/VbError.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using DatabaseSearch::Outcome;

namespace {

enum class Kind { Item, Market, Monster };

const char *kindName(Kind k) { return k == Kind::Item ? "item" : k == Kind::Market ? "market" : "monster"; }

const DatabaseSearch::Pages &pagesOf(Kind k)
{
    return k == Kind::Item ? ItemDatabase::Pages() : k == Kind::Market ? PriceGuide::MarketPages() : MonsterDatabase::Pages();
}

QString areaOf(Kind k) { return k == Kind::Market ? QStringLiteral("All Categories") : QStringLiteral("Name"); }

// Result page `page` of `pages` for a total, holding rows first..last, as each kind writes it.
QByteArray listPage(Kind k, const QByteArray &total, int page, int pages, int first, int last)
{
    switch (k) {
    case Kind::Item:
        return fixture::itemListPage(total, page, pages, fixture::itemRows(first, last));
    case Kind::Monster:
        return fixture::monsterListPage(total, page, pages, fixture::monsterRows(first, last));
    case Kind::Market:
        break;
    }
    return fixture::marketPage(total, page, pages, first, last);
}

struct Recorder : DatabaseSearch::Listener {
    QStringList statuses;
    QStringList names;    // result rows' names and message rows, in list order
    QVector<DatabaseSearch::Row> rows;
    std::function<void()> onRow; // runs after each row (a test acting mid-search)
    bool loaded = true;

    void Status(const QString &text) override { statuses << text; }
    void AddRow(const DatabaseSearch::Row &row) override
    {
        rows << row;
        names << row.value(0);
        if (onRow)
            onRow();
    }
    void AddMessage(const QString &text) override { names << text; }
    bool StillLoaded() const override { return loaded; }
};

class DatabaseSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostSettings h = Hosts::defaults();
        h.fansite = fansite.baseUrl();
        h.fansitename = QStringLiteral("Fan Base");
        Hosts::set(h);
    }

    void route(Kind k, int n, const QByteArray &body, const QString &terms = QStringLiteral("rune"))
    {
        fansite.route(fixture::targetOf(pagesOf(k).address(n, areaOf(k), terms)), FixtureResponse::ok(body));
    }
    Outcome run(Kind k, bool firstPageOnly = false, const QString &terms = QStringLiteral("rune"))
    {
        vb::Procedure proc("frmDatabase.test");
        return DatabaseSearch::Run(pagesOf(k), {areaOf(k), terms, firstPageOnly}, rec, proc);
    }
    // The page numbers fetched, in order (1 for a first page without a "page" key).
    QList<int> pagesFetched() const
    {
        QList<int> out;
        for (const FixtureRequest &r : fansite.requests()) {
            const QString page = QUrlQuery(QUrl(QString::fromLatin1(r.target))).queryItemValue(QStringLiteral("page"));
            out << (page.isEmpty() ? 1 : page.toInt());
        }
        return out;
    }

    TestSandbox sb;
    FixtureHttpServer fansite{QHostAddress(QStringLiteral("127.0.0.5"))};
    Recorder rec;
};

} // namespace

TEST_F(DatabaseSearchTest, ReadsEveryResultPage)
{
    // 53 results, 25 to a page: 25, 25 and 3 rows; the market page's 200 to a page: 200 and 53.
    struct Case { Kind kind; int perPage; const char *total; int count; QStringList statuses; };
    const Case cases[] = {
        {Kind::Item, 25, "53", 53,
         {"Downloading page 1 of ?...", "Downloading page 1 of 3...", "Downloading page 2 of 3...", "Downloading page 3 of 3...", "Browsing 53 item(s)."}},
        {Kind::Monster, 25, "53", 53,
         {"Downloading page 1 of ?...", "Downloading page 1 of 3...", "Downloading page 2 of 3...", "Downloading page 3 of 3...", "Browsing 53 monster(s)."}},
        {Kind::Market, 200, "253", 253,
         {"Downloading page 1 of ?...", "Downloading page 1 of 2...", "Downloading page 2 of 2...", "Browsing 253 item(s)."}},
        // A total written with digit grouping is one number: every row is read, seven pages of them.
        {Kind::Market, 200, "1,234", 1234,
         {"Downloading page 1 of ?...", "Downloading page 1 of 7...", "Downloading page 2 of 7...", "Downloading page 3 of 7...",
          "Downloading page 4 of 7...", "Downloading page 5 of 7...", "Downloading page 6 of 7...", "Downloading page 7 of 7...",
          "Browsing 1,234 item(s)."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        fansite.clearRoutes();
        fansite.clearRequests();
        rec = Recorder();
        const int pages = (c.count + c.perPage - 1) / c.perPage;
        for (int n = 1; n <= pages; ++n)
            route(c.kind, n, listPage(c.kind, c.total, n, pages, (n - 1) * c.perPage + 1, std::min(n * c.perPage, c.count)));

        EXPECT_EQ(run(c.kind), Outcome::Listed);
        QList<int> expectedPages;
        for (int n = 1; n <= pages; ++n)
            expectedPages << n;
        EXPECT_EQ(pagesFetched(), expectedPages);
        ASSERT_EQ(rec.rows.size(), c.count);
        EXPECT_EQ(rec.names.size(), c.count);
        EXPECT_TRUE(rec.names.last().endsWith(QStringLiteral(" %1").arg(c.count)));
        EXPECT_EQ(rec.statuses, c.statuses);
    }
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(DatabaseSearchTest, FirstPageOnly)
{
    struct Case { Kind kind; const char *total; int onPage; int listed; const char *status; };
    const Case cases[] = {
        {Kind::Item, "30", 25, 25, "Browsing 25 of 30 item(s)."},
        {Kind::Item, "25", 25, 25, "Browsing 25 item(s)."},
        {Kind::Monster, "30", 25, 25, "Browsing 25 of 30 monster(s)."},
        {Kind::Market, "150", 150, 150, "Browsing 150 item(s)."},
        {Kind::Market, "250", 200, 200, "Browsing 200 of 250 item(s)."},
        {Kind::Market, "1,234", 200, 200, "Browsing 200 of 1,234 item(s)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " " + c.total);
        fansite.clearRequests();
        rec = Recorder();
        route(c.kind, 1, listPage(c.kind, c.total, 1, 10, 1, c.onPage));
        EXPECT_EQ(run(c.kind, true), Outcome::Listed);
        EXPECT_EQ(pagesFetched(), QList<int>{1});
        EXPECT_EQ(rec.rows.size(), c.listed);
        EXPECT_EQ(rec.statuses.last(), QString::fromLatin1(c.status));
    }
}

TEST_F(DatabaseSearchTest, ALaterPageThatFailsStopsTheSearch)
{
    struct Case { Kind kind; const char *what; FixtureResponse page2; };
    const Case cases[] = {
        {Kind::Item, "missing", FixtureResponse::withStatus(500, "<html>Internal error</html>")},
        {Kind::Item, "empty", FixtureResponse::ok("  ")},
        {Kind::Monster, "page not found", FixtureResponse::ok("<html><h1>Page Not Found</h1></html>")},
        {Kind::Monster, "another kind of page", FixtureResponse::ok("<html>Please log in to the proxy.</html>")},
        {Kind::Market, "another kind of page", FixtureResponse::ok("<html>Please log in to the proxy.</html>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " " + c.what);
        fansite.clearRoutes();
        fansite.clearRequests();
        rec = Recorder();
        const int perPage = c.kind == Kind::Market ? 200 : 25;
        const QByteArray total = QByteArray::number(perPage * 2 + 3);
        route(c.kind, 1, listPage(c.kind, total, 1, 3, 1, perPage));
        fansite.route(fixture::targetOf(pagesOf(c.kind).address(2, areaOf(c.kind), QStringLiteral("rune"))), c.page2);
        route(c.kind, 3, listPage(c.kind, total, 3, 3, perPage * 2 + 1, perPage * 2 + 3));

        EXPECT_EQ(run(c.kind), Outcome::PageFailed);
        EXPECT_EQ(pagesFetched(), (QList<int>{1, 2}));
        EXPECT_EQ(rec.rows.size(), perPage) << "no copies of the last good row";
        EXPECT_EQ(rec.statuses.last(), QStringLiteral("Page 2 of 3 could not be read."));
    }
}

TEST_F(DatabaseSearchTest, SiteDownAndNoMatches)
{
    const QString down = QStringLiteral("Fan Base appears to be down.");
    const QString none = QStringLiteral("No Matches Found.");
    struct Case { Kind kind; const char *what; QByteArray body; Outcome outcome; QString row; };
    const Case cases[] = {
        {Kind::Item, "page not found", "<html><title>PAGE not FOUND</title></html>", Outcome::SiteDown, down},
        {Kind::Market, "page not found", "<html>Page Not Found</html>", Outcome::SiteDown, down},
        {Kind::Monster, "empty", "   ", Outcome::SiteDown, down},
        // An error page of another kind is not a match: no list and no detail page.
        {Kind::Item, "another page", "<html><h1>Service Unavailable</h1><u>x</u></html>", Outcome::SiteDown, down},
        {Kind::Monster, "another page", "<html><h1>Proxy login</h1></html>", Outcome::SiteDown, down},
        {Kind::Item, "total 0", fixture::itemListPage("0", 1, 1, {}), Outcome::NoMatches, none},
        {Kind::Item, "the item site's sentence", "<p>Sorry, no items match your search criteria.</p>" + fixture::itemListPage("4", 1, 1, {}),
         Outcome::NoMatches, none},
        {Kind::Monster, "the monster site's sentence", "<p>Sorry, no monsters match your search criteria.</p>" + fixture::monsterListPage("4", 1, 1, {}),
         Outcome::NoMatches, none},
        {Kind::Market, "total 0", fixture::marketPage("0", 1, 1, 1, 0), Outcome::NoMatches, none},
        {Kind::Market, "the guide's sentence", "<p>Your search did not return any results</p>" + fixture::marketPage("5", 1, 1, 1, 0),
         Outcome::NoMatches, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " " + c.what);
        fansite.clearRequests();
        rec = Recorder();
        route(c.kind, 1, c.body);
        EXPECT_EQ(run(c.kind), c.outcome);
        EXPECT_EQ(pagesFetched(), QList<int>{1});
        EXPECT_EQ(rec.names, QStringList{c.row});
        EXPECT_TRUE(rec.rows.isEmpty());
        // The market page says it in its status too; the others keep the first status.
        const QString status = c.kind == Kind::Market ? c.row : QStringLiteral("Downloading page 1 of ?...");
        EXPECT_EQ(rec.statuses.last(), status);
    }

    // A host that refuses the connection is down as well.
    HostSettings h = Hosts::current();
    h.fansite = QStringLiteral("http://127.0.0.5:%1").arg(FixtureHttpServer::closedPort());
    Hosts::set(h);
    rec = Recorder();
    EXPECT_EQ(run(Kind::Item), Outcome::SiteDown);
    EXPECT_EQ(rec.names, QStringList{down});
}

TEST_F(DatabaseSearchTest, ASingleMatchIsItsDetailPage)
{
    route(Kind::Item, 1, fixture::itemDetailPage());
    EXPECT_EQ(run(Kind::Item), Outcome::Single);
    ASSERT_EQ(rec.rows.size(), 1);
    EXPECT_EQ(rec.rows[0].size(), int(ItemDatabase::FieldCount));
    EXPECT_EQ(rec.rows[0][ItemDatabase::Name], QStringLiteral("Rune Axe"));
    EXPECT_EQ(rec.statuses.last(), QStringLiteral("Browsing 1 item(s)."));

    rec = Recorder();
    route(Kind::Monster, 1, fixture::monsterDetailPage());
    EXPECT_EQ(run(Kind::Monster), Outcome::Single);
    ASSERT_EQ(rec.rows.size(), 1);
    EXPECT_EQ(rec.rows[0].size(), int(MonsterDatabase::FieldCount));
    EXPECT_EQ(rec.rows[0][MonsterDatabase::Location], QStringLiteral("Lumbridge"));
    EXPECT_EQ(rec.statuses.last(), QStringLiteral("Browsing 1 monster(s)."));
    EXPECT_EQ(pagesFetched(), (QList<int>{1, 1}));
}

TEST_F(DatabaseSearchTest, SearchTextsAreTrimmedAndEncoded)
{
    const QString terms = QStringLiteral("  rune & axe=1#2  ");
    route(Kind::Item, 1, fixture::itemListPage("1", 1, 1, fixture::itemRows(1, 1)), QStringLiteral("rune & axe=1#2"));
    EXPECT_EQ(run(Kind::Item, false, terms), Outcome::Listed);
    ASSERT_EQ(fansite.requests().size(), 1);
    const QUrlQuery query(QUrl(QString::fromLatin1(fansite.requests()[0].target)));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("search_term"), QUrl::FullyDecoded), QStringLiteral("rune & axe=1#2"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("search_area"), QUrl::FullyDecoded), QStringLiteral("name"));
}

TEST_F(DatabaseSearchTest, UnreadableCountsStillEnd)
{
    // The page count is no number: the page in hand is read, and the failure is logged once.
    QByteArray page = fixture::itemListPage("30", 1, 2, fixture::itemRows(1, 25));
    page.replace("Page 1 of 2", "Page 1 of two");
    route(Kind::Item, 1, page);
    EXPECT_EQ(run(Kind::Item), Outcome::Listed);
    EXPECT_EQ(pagesFetched(), QList<int>{1});
    EXPECT_EQ(rec.rows.size(), 25);
    EXPECT_EQ(rec.statuses.last(), QStringLiteral("Browsing 30 item(s)."));
    ASSERT_EQ(sb.errorLogLines().size(), 1);
    EXPECT_TRUE(sb.errorLogLines()[0].endsWith(QStringLiteral("Error in procedure frmDatabase.test(): Type mismatch")));

    // A page count far beyond the total: the search ends once every row of the total is listed.
    fansite.clearRequests();
    rec = Recorder();
    route(Kind::Monster, 1, fixture::monsterListPage("3", 1, 500, fixture::monsterRows(1, 3)));
    EXPECT_EQ(run(Kind::Monster), Outcome::Listed);
    EXPECT_EQ(pagesFetched(), QList<int>{1});
    EXPECT_EQ(rec.rows.size(), 3);
}

TEST_F(DatabaseSearchTest, StopsWhenTheWindowCloses)
{
    for (int n = 1; n <= 3; ++n)
        route(Kind::Item, n, fixture::itemListPage("53", n, 3, fixture::itemRows(n * 25 - 24, std::min(n * 25, 53))));
    rec.onRow = [&] {
        if (rec.rows.size() == 10)
            rec.loaded = false;
    };
    EXPECT_EQ(run(Kind::Item), Outcome::Closed);
    EXPECT_EQ(rec.rows.size(), 10);
    EXPECT_EQ(pagesFetched(), QList<int>{1});
}
