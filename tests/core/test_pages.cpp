/*
 * Runs the mdlRuneScape page readers against a local fixture HTTP server, with the game web host
 * setting pointed at that server. Each test serves a page, calls a reader, and checks both what
 * was cut out and how many lines the error log gained. The world-list pages supply world numbers,
 * prefixes, player counts and activities. The front page supplies the global player count and the
 * News* globals. A failed search either leaves a value as it was, yields "Unavailable", or falls
 * back to the Worlds table with a box.
 */
#include "core/Hosts.h"
#include "core/mdlRuneScape.h"

#include "FixtureHttpServer.h"
#include "TestSandbox.h"

#include <gtest/gtest.h>

using namespace mdlRuneScape;

namespace {

// The English and German world lists are told apart only by the /lang/de/ path prefix.
const QByteArray kListTarget = "/slj.ws?lores.x=1&plugin=0&order=WmpLA";
const QByteArray kGermanTarget = "/lang/de/slj.ws?lores.x=1&plugin=0&order=WmpLA";

// Entries as the readers find them: e(world,flag,"activity",flag,"prefix",players,...). The
// script line before them holds the first " e(" of the page.
const QByteArray kWorldList = "<html><script>function e(w,f,a,x,p,n,t){}</script>\n"
                              " e(1,0,\"Trade\",1,\"live7\",1234,0);\n"
                              " e(57,0,\"\",1,\"usca9\",12,0);\n"
                              " e(122,0,\"-\",1,\"wrong1\",40,0);\n"
                              " e(139,0,\"-\",1,\"wrong2\",40,0);\n"
                              " e(5,0,\" - \",1,\"evil.example/x?\",300,0);\n"
                              " e(9,1,\"  Quest  help \",1,\"uswc3\",FULL,0);\n"
                              " e(100,1,\"Pking\",0,\"live12\",2000,1);\n"
                              "</html>";
// Holds two of the worlds that LiveSwitch looks up on the German page.
const QByteArray kGermanList = "<html><script>function e(w,f,a,x,p,n,t){}</script>\n"
                               " e(122,0,\"Handel\",1,\"deu5\",88,0);\n"
                               " e(140,1,\"-\",1,\"deu6\",9,0);\n"
                               "</html>";

// The exact text LiveSwitch shows when it falls back to the table prefix.
const QString kLiveSwitchText = QStringLiteral("An error has occurred while retrieving the world prefix.\r\n"
                                               "Will now attempt to grab the prefix from the pre-defined world prefixes.");

// sb is declared before server, so the sandbox exists first and is destroyed last.
class GamePages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each test: the host setting must point at this server before any reader
        // fetches, and PrepareData runs after that change.
        HostSettings hosts = Hosts::current();
        hosts.gameweb = server.baseUrl();
        Hosts::set(hosts);
        PrepareData();
    }
    void serve(const QByteArray &target, const QByteArray &body) { server.route(target, FixtureResponse::ok(body)); }
    // Tests compare this count before and after a call to get the lines that call added.
    int logged() const { return int(sb.errorLogLines().size()); }

    TestSandbox sb;
    FixtureHttpServer server;
};

} // namespace

// Each case serves its page under the order code it asks for. The world is the number between the
// second " e(" and the next comma; the decoy script's "function e(" holds the first marker.
TEST_F(GamePages, GetWorldTakesTheWorldAfterTheSecondEntryMarker)
{
    struct Case {
        const char *code;
        QByteArray page;
        int world, logLines;
    };
    // Gives the page a first " e(" marker, so the first real entry is the second marker.
    const QByteArray decoy = "<script>function e(w){}</script>\n";
    const Case cases[] = {
        {"MPLWA", decoy + " e(57,0,\"\",1,\"a1\",12,0);\n e(3,0,\"\",1,\"b1\",14,0);", 57, 0},
        {"MpLWA", decoy + " e(5,0,\"\",1,\"a1\",1999,0);", 5, 0},
        {"mPLWA", decoy + " e(100,1,\"\",1,\"a1\",7,0);", 100, 0},
        {"mpLWA", kWorldList, 1, 0},
        // Only one entry: the cut runs from position 3 to the first comma.
        {"MPLWA", "<p> e(12,0,\"\",1,\"a1\",7,0);", 0, 0},
        {"MPLWA", "<p>no worlds, sorry</p>", 0, 0},
        // No comma after the second marker: the cut fails and is logged.
        {"MPLWA", decoy + " e(12", 0, 1},
        {"MPLWA", "", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        // The order code goes into the query unchanged, and the last request proves the reader
        // asked for it.
        const QByteArray target = "/slj.ws?lores.x=1&plugin=0&order=" + QByteArray(c.code);
        serve(target, c.page);
        const int before = logged();
        EXPECT_EQ(GetWorld(QString::fromLatin1(c.code)), c.world);
        EXPECT_EQ(logged() - before, c.logLines);
        EXPECT_EQ(server.requests().last().target, target);
    }
    // The last logged line comes from the no-comma case and names the procedure with its argument.
    EXPECT_TRUE(sb.errorLogLines().last().endsWith(QLatin1String("Error in procedure mdlRuneScape.GetWorld(MPLWA): Invalid procedure call or argument")));
}

// Both lists are served once and reused by every case. Each call fetches its page anew, and every
// fallback adds a box but no log line.
TEST_F(GamePages, LiveSwitchReadsThePrefixOrFallsBackToTheTable)
{
    serve(kListTarget, kWorldList);
    serve(kGermanTarget, kGermanList);
    struct Case {
        int world;
        QString expected;
        bool box;
    };
    // World 139 is on the English list only. Like 122 and 140 it is looked up on the German page,
    // finds nothing there, and falls back.
    const Case cases[] = {
        {1, QStringLiteral("live7"), false},
        {100, QStringLiteral("live12"), false},
        // The German worlds are read from the German page only.
        {122, QStringLiteral("deu5"), false},
        {140, QStringLiteral("deu6"), false},
        {139, Worlds[139].Prefix, true},
        // Not listed.
        {77, Worlds[77].Prefix, true},
        // A prefix that is not a plain host label never reaches the browser's address.
        {5, Worlds[5].Prefix, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.world);
        // Boxes are cleared per case, so each count belongs to one call.
        sb.boxes.clear();
        EXPECT_EQ(LiveSwitch(c.world).toStdString(), c.expected.toStdString());
        ASSERT_EQ(sb.boxes.shown().size(), c.box ? 1u : 0u);
        if (c.box) {
            const platform::ShownBox &box = sb.boxes.shown()[0];
            EXPECT_EQ(box.title, QLatin1String("Live Switch Error"));
            EXPECT_EQ(box.text, kLiveSwitchText);
            EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
            EXPECT_EQ(box.buttons, platform::MsgButtons::OK);
        }
    }
    // Requests 0 and 1 serve worlds 1 and 100; request 2, for world 122, must be the German page.
    EXPECT_EQ(server.requests()[2].target, kGermanTarget);
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(GamePages, LiveSwitchWithoutConnectionTakesTheTablePrefix)
{
    HostSettings hosts = Hosts::current();
    // A closed port makes the fetch fail outright; the table prefix is returned and one box is
    // shown.
    hosts.gameweb = QStringLiteral("http://127.0.0.1:%1").arg(FixtureHttpServer::closedPort());
    Hosts::set(hosts);
    EXPECT_EQ(LiveSwitch(1), Worlds[1].Prefix);
    EXPECT_EQ(sb.boxes.shown().size(), 1u);
}

// These readers take the page text directly and fetch nothing. Counts are grouped by thousands,
// FULL reads as 0, and "-" with or without spaces reads as "None Set". Other activity text is kept
// as is, and an unlisted world or an empty page gives "Unavailable" without a log line.
TEST_F(GamePages, PlayersAndActivityOfAWorld)
{
    const QString page = QString::fromLatin1(kWorldList);
    struct Case {
        int world;
        const char *players, *activity;
    };
    const Case cases[] = {
        {1, "1,234", "Trade"},
        {57, "12", ""},
        {122, "40", "None Set"},
        {5, "300", "None Set"},
        {9, "0", "  Quest  help "},
        {100, "2,000", "Pking"},
        {77, "Unavailable", "Unavailable"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ServerPlayers(c.world, page).toStdString(), c.players) << c.world;
        EXPECT_EQ(ServerAct(c.world, page).toStdString(), c.activity) << c.world;
    }
    EXPECT_EQ(ServerPlayers(1, QString()).toStdString(), "Unavailable");
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

// An entry is the first "e(" & world & "," exactly: not a longer number, not one with a leading
// zero; and a page changed in place is read as it now is.
TEST_F(GamePages, EntryIsTheFirstExactMarker)
{
    // "057" and "157" both end in "57," yet must not match world 57. The marker need not follow a
    // space, as "xe(0," shows.
    QString page = QStringLiteral(" e(057,0,\"zero\",1,\"a1\",1,0); e(157,0,\"one\",1,\"b1\",2,0);"
                                  " e(57,0,\"real\",1,\"c1\",3,0); e(57,0,\"second\",1,\"d1\",4,0); xe(0,0,\"nil\",1,\"e1\",5,0);");
    EXPECT_EQ(ServerAct(57, page).toStdString(), "real");
    EXPECT_EQ(ServerAct(157, page).toStdString(), "one");
    EXPECT_EQ(ServerAct(0, page).toStdString(), "nil");
    EXPECT_EQ(ServerAct(5, page).toStdString(), "Unavailable");
    EXPECT_EQ(LivePrefix(57, page).toStdString(), "c1");

    // No result is cached: the changed text is read at once.
    page.replace(QStringLiteral("real"), QStringLiteral("live"));
    EXPECT_EQ(ServerAct(57, page).toStdString(), "live");
    // The marker is case-sensitive, so capitalising the first exact match makes the later entry
    // the first.
    page[page.indexOf(QStringLiteral("e(57,"))] = QLatin1Char('E');
    EXPECT_EQ(ServerAct(57, page).toStdString(), "second");
}

// Reads the count between the front page's markers and groups plain digits by thousands. A
// non-numeric count or a page without "currently" gives "Unavailable" silently; only a missing "
// people" is logged.
TEST_F(GamePages, GlobalPlayers)
{
    struct Case {
        QByteArray page;
        const char *expected;
        int logLines;
    };
    const Case cases[] = {
        {"<p>There are currently 123,456 people playing!</p>", "123,456", 0},
        {"<p>There are currently 1234 people playing!</p>", "1,234", 0},
        {"<p>There are currently many people playing!</p>", "Unavailable", 0},
        {"<html>Players: 5 people</html>", "Unavailable", 0},
        // Without " people" the cut fails and is logged.
        {"<p>There are currently 123,456 players</p>", "Unavailable", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        serve("/title.ws", c.page);
        const int before = logged();
        EXPECT_EQ(GlobalPlayers().toStdString(), c.expected);
        EXPECT_EQ(logged() - before, c.logLines);
    }
    // The last case's failure is logged with empty parentheses after the procedure name.
    EXPECT_TRUE(sb.errorLogLines().last().contains(QLatin1String("Error in procedure mdlRuneScape.GlobalPlayers(): ")));
}

namespace {
// The news markers are the newsdate span, "</span>", "</dt>", the "top;\">" cell style, "</td>",
// and the quote before "Read".
const QByteArray kFrontPage = "<p>currently 5 people</p><dl><dt><span class=\"newsdate\">12-Mar-2008</span>Title &amp; more</dt>"
                              "<dd><table><tr><td style=\"vertical-align: top;\">Body text</td></tr></table>"
                              "<a href=\"http://news.example/item1\">Read more</a></dd></dl>";
} // namespace

TEST_F(GamePages, FetchNewsFillsTheNewsItem)
{
    serve("/title.ws", kFrontPage);
    FetchNews();
    EXPECT_EQ(NewsDate.toStdString(), "12-Mar-2008");
    // The title is kept as served; entities such as &amp; are not decoded.
    EXPECT_EQ(NewsTitle.toStdString(), "Title &amp; more");
    EXPECT_EQ(NewsText.toStdString(), "Body text");
    EXPECT_EQ(NewsLink.toStdString(), "http://news.example/item1");
    EXPECT_TRUE(sb.errorLogLines().isEmpty());

    QByteArray relative = kFrontPage;
    relative.replace("http://news.example/item1", "/news/item.ws?id=3");
    serve("/title.ws", relative);
    FetchNews();
    // A link that starts with "/" is joined to the game web base address.
    EXPECT_EQ(NewsLink, server.baseUrl() + QLatin1String("/news/item.ws?id=3"));
}

// A missing marker is not detected: a failed search or cut leaves its value as it was, and the
// positions after it give what the arithmetic gives. The failures that follow from one missing
// marker are one line in the log.
TEST_F(GamePages, FetchNewsWithMissingMarkers)
{
    struct Case {
        const char *marker, *replacement;
        const char *date, *title, *text, *link;
        int logLines;
    };
    // Each case breaks one marker. A search that fails reads as position 0, so cuts can start near
    // the page's start, as the date and text cases show. When no end can be found, the value keeps
    // its old text.
    const Case cases[] = {
        {"newsdate", "day", "tly 5 people</p><dl><dt><span class=\"day\">12-Mar-2008", "Title &amp; more", "Body text",
         "http://news.example/item1", 0},
        {"</span>", "</b>", "old date", "", "old text", "old link", 1},
        {"</dt>", "</dd>", "12-Mar-2008", "old title", "old text", "old link", 1},
        {"top;\">", "top\">", "12-Mar-2008", "Title &amp; more",
         "rrently 5 people</p><dl><dt><span class=\"newsdate\">12-Mar-2008</span>Title &amp; more</dt>"
         "<dd><table><tr><td style=\"vertical-align: top\">Body text",
         "http://news.example/item1", 0},
        {"</td>", "</th>", "12-Mar-2008", "Title &amp; more", "old text", "http://news.example/item1", 1},
        {"\">Read", "'>Read", "12-Mar-2008", "Title &amp; more", "Body text", "old link", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.marker);
        QByteArray page = kFrontPage;
        page.replace(c.marker, c.replacement);
        serve("/title.ws", page);
        // The globals are reset before each case, so a value left untouched is visible as its
        // "old" text.
        NewsDate = QStringLiteral("old date");
        NewsTitle = QStringLiteral("old title");
        NewsText = QStringLiteral("old text");
        NewsLink = QStringLiteral("old link");
        const int before = logged();
        FetchNews();
        EXPECT_EQ(NewsDate.toStdString(), c.date);
        EXPECT_EQ(NewsTitle.toStdString(), c.title);
        EXPECT_EQ(NewsText.toStdString(), c.text);
        EXPECT_EQ(NewsLink.toStdString(), c.link);
        EXPECT_EQ(logged() - before, c.logLines);
    }
}

// An unreachable front page fails every search for the same reason: logged once.
TEST_F(GamePages, FetchNewsFromAnEmptyReply)
{
    // A 500 status gives an empty body. Date, text and link keep their old values, and all the
    // failed searches give one log line between them.
    server.route("/title.ws", FixtureResponse::withStatus(500, "error"));
    NewsDate = QStringLiteral("old date");
    NewsText = QStringLiteral("old text");
    NewsLink = QStringLiteral("old link");
    FetchNews();
    EXPECT_EQ(NewsDate, QLatin1String("old date"));
    EXPECT_EQ(NewsText, QLatin1String("old text"));
    EXPECT_EQ(NewsLink, QLatin1String("old link"));
    ASSERT_EQ(sb.errorLogLines().size(), 1);
    EXPECT_TRUE(sb.errorLogLines().first().endsWith(QLatin1String("Error in procedure mdlRuneScape.FetchNews(): Invalid procedure call or argument")))
        << sb.errorLogLines().first().toStdString();
}
