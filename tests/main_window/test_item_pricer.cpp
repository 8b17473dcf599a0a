/*
 * Tests the main window's item-pricer panel against a fixture fan site that serves price-guide
 * pages. The fixture names the host's fan site and opens the window before each test. A search
 * routes a page to the exact request target, types the text and clicks the price button. Each test
 * then checks the status label, the item and price lists, the price label, whether the inputs are
 * enabled, and the error-log lines the search added.
 */
#include "HeldReply.h"
#include "MainWindowFixture.h"
#include "panels/ItemPricer.h"
#include "skins/skinButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The price guide's first page as the site writes it: the total line, the start marker, then one
// table row per item (picture, code, name; a styled cell, change, price; a styled cell, link).
QByteArray priceGuidePage(const char *total, int rows)
{
    // The "Viewing 1 - rows of total" line carries a total that may differ from the rows that
    // follow, so tests can give a page fewer rows than its stated total, or a total that is not a
    // number.
    QByteArray page = "<html><body><P>Viewing 1 - " + QByteArray::number(rows) + " of " + total + " Results</P>\n"
                      "<!-- Search Results: Start -->\n<table>";
    for (int i = 1; i <= rows; ++i) {
        const QByteArray n = QByteArray::number(i);
        page += "<tr><TD><img src=\"i" + n + ".gif\"></td><td>" + n + "</td><td>Rune Item " + n + "</td>"
                "<td class=\"c\">-</td><td>+1</td><td>" + n + ",000 gp</td>"
                "<TD class=\"l\">x</td><td><A HREF=\"/item.php?id=" + n + "\">View</a></td></tr>\n";
    }
    return page + "</table></body></html>";
}

// The fixed query tail that follows the search terms in every price-guide request; a route only
// answers a target that ends with exactly this text.
const QByteArray kQuery = "&search_area=1&price_low=&price_high=&member=1&all_prices=true&sortby=name&sort=ASC&ppage=200";

} // namespace

struct ItemPricerTest : MainWindowFixture {
    frmMain *w = nullptr;
    ItemPricer *pricer = nullptr;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Setting the fan-site name lets the "appears to be down" notices be checked as "Price
        // Fans appears to be down."
        HostSettings h = Hosts::current();
        h.fansitename = QStringLiteral("Price Fans");
        Hosts::set(h);
        w = open();
        pricer = w->itemPricer;
    }
    void search(const char *text, const QByteArray &page)
    {
        // The route is registered before the click, so the reply is ready when the panel makes its
        // request.
        fansite.route("/priceguide.php?search_terms=" + QByteArray(text) + kQuery, FixtureResponse::ok(page));
        pricer->txtItem->setText(QString::fromLatin1(text));
        pricer->cmdPrice_Click();
    }
    QStringList rows(QListWidget *list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    void click(int row) { pricer->lstItem->setCurrentRow(row); }
};

TEST_F(ItemPricerTest, ListsTheFirstPageOfResults)
{
    // total is the count written on the page, onPage the rows the page holds, and listed the rows
    // the panel is expected to show.
    struct Case { const char *total; int onPage; int listed; const char *status; };
    const Case cases[] = {
        {"150", 150, 150, "Browsing 150 item(s)."},
        {"200", 200, 200, "Browsing 200 item(s)."},
        {"1,234", 200, 200, "Browsing 200 of 1,234 item(s)."},
        {"3.5", 4, 4, "Browsing 3.5 item(s)."}, // a count with a half rounds to even
    };
    for (const Case &c : cases) {
        search("rune", priceGuidePage(c.total, c.onPage));
        EXPECT_EQ(pricer->lblItem->text(), QString::fromLatin1(c.status)) << c.total;
        // These are ASSERTs so that the item lookups below never index past the end of a shorter
        // list.
        ASSERT_EQ(pricer->lstItem->count(), c.listed) << c.total;
        ASSERT_EQ(pricer->lstPrice->count(), c.listed) << c.total;
        EXPECT_EQ(pricer->lstItem->item(0)->text(), QStringLiteral("Rune Item 1"));
        EXPECT_EQ(pricer->lstItem->item(c.listed - 1)->text(), QStringLiteral("Rune Item %1").arg(c.listed));
        EXPECT_EQ(pricer->lstPrice->item(c.listed - 1)->text(), QStringLiteral("%1,000 gp").arg(c.listed));
        // Each new search clears the price label.
        EXPECT_TRUE(pricer->lblPrice->text().isEmpty());
        EXPECT_TRUE(pricer->txtItem->isEnabled());
        EXPECT_TRUE(pricer->cmdPrice->isEnabled());
    }
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(ItemPricerTest, SearchTextIsTrimmedAndEncoded)
{
    pricer->txtItem->setText(QStringLiteral("  fish & chips=1  "));
    pricer->cmdPrice_Click();
    ASSERT_EQ(fansite.requests().size(), 1);
    // The leading and trailing spaces are dropped. Space, '&' and '=' are percent-encoded, so the
    // terms cannot break into further query fields.
    EXPECT_EQ(fansite.requests()[0].target, "/priceguide.php?search_terms=fish%20%26%20chips%3D1" + kQuery);
}

TEST_F(ItemPricerTest, EnterInTheSearchBoxSearches)
{
    fansite.route("/priceguide.php?search_terms=coal" + kQuery, FixtureResponse::ok(priceGuidePage("2", 2)));
    pricer->txtItem->setText(QStringLiteral("coal"));
    QTest::keyClick(pricer->txtItem, Qt::Key_Return);
    EXPECT_EQ(pricer->lstItem->count(), 2);
    EXPECT_EQ(pricer->txtItem->text(), QStringLiteral("coal"));
}

TEST_F(ItemPricerTest, SiteDownAndNoMatchesShowOneRow)
{
    struct Case { FixtureResponse reply; const char *shown; };
    const Case cases[] = {
        {FixtureResponse::ok("   "), "Price Fans appears to be down."},
        {FixtureResponse::ok("<h1>Page Not Found</h1>"), "Price Fans appears to be down."},
        {FixtureResponse::withStatus(500, "Server error"), "Price Fans appears to be down."},
        {FixtureResponse::ok(priceGuidePage("0", 0)), "No Matches Found."},
        {FixtureResponse::ok(priceGuidePage("5", 5) + "Your search did not return any results"), "No Matches Found."},
    };
    for (const Case &c : cases) {
        fansite.route("/priceguide.php?search_terms=x" + kQuery, c.reply);
        // The label is set beforehand so the test can show that a failed search leaves it
        // untouched.
        pricer->lblPrice->setText(QStringLiteral("kept"));
        pricer->txtItem->setText(QStringLiteral("x"));
        pricer->cmdPrice_Click();
        EXPECT_EQ(pricer->lblItem->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(rows(pricer->lstItem), QStringList{QString::fromLatin1(c.shown)});
        EXPECT_TRUE(pricer->txtItem->isEnabled());
        EXPECT_TRUE(pricer->cmdPrice->isEnabled());
        // The notice row has no price.
        pricer->lblPrice->setText(QStringLiteral("kept"));
        // Selecting the single notice row must not overwrite the label, because that row has no
        // price.
        click(0);
        EXPECT_EQ(pricer->lblPrice->text(), QStringLiteral("kept"));
    }
}

TEST_F(ItemPricerTest, ClickingARowShowsItsPrice)
{
    search("rune", priceGuidePage("3", 3));
    click(0);
    EXPECT_EQ(pricer->lblPrice->text(), QStringLiteral("1,000 gp"));
    // Moving the selection with the keyboard and then with the mouse both update the price, not
    // only a direct setCurrentRow.
    QTest::keyClick(pricer->lstItem, Qt::Key_Down);
    EXPECT_EQ(pricer->lblPrice->text(), QStringLiteral("2,000 gp"));
    QTest::mouseClick(pricer->lstItem->viewport(), Qt::LeftButton, {}, pricer->lstItem->visualItemRect(pricer->lstItem->item(2)).center());
    EXPECT_EQ(pricer->lblPrice->text(), QStringLiteral("3,000 gp"));
    // A new search empties the price.
    search("rune", priceGuidePage("3", 3));
    EXPECT_TRUE(pricer->lblPrice->text().isEmpty());
}

TEST_F(ItemPricerTest, InputsAreOffWhileSearching)
{
    const QByteArray target = "/priceguide.php?search_terms=x" + kQuery;
    fansite.route(target, FixtureResponse::ok(priceGuidePage("1", 1)));
    pricer->txtItem->setText(QStringLiteral("x"));
    pricer->lblPrice->setText(QStringLiteral("kept"));
    bool checked = false;
    // The callback is expected to run while the request is still outstanding. It checks the
    // in-progress state: both inputs off, the status and the single list row showing "Searching,
    // Please Wait...", and selecting that row leaving the price label alone.
    HeldReply meanwhile(fansite, target, [&] {
        checked = true;
        EXPECT_FALSE(pricer->txtItem->isEnabled());
        EXPECT_FALSE(pricer->cmdPrice->isEnabled());
        EXPECT_EQ(pricer->lblItem->text(), QStringLiteral("Searching, Please Wait..."));
        EXPECT_EQ(rows(pricer->lstItem), QStringList{QStringLiteral("Searching, Please Wait...")});
        pricer->lblPrice->setText(QStringLiteral("kept"));
        click(0);
        EXPECT_EQ(pricer->lblPrice->text(), QStringLiteral("kept"));
    });
    pricer->cmdPrice_Click();
    // Both flags are checked, so the test fails if the held callback never ran rather than passing
    // without its checks.
    EXPECT_TRUE(meanwhile.ran());
    EXPECT_TRUE(checked);
    EXPECT_EQ(rows(pricer->lstItem), QStringList{QStringLiteral("Rune Item 1")});
}

TEST_F(ItemPricerTest, APageWithFewerRowsThanItsTotalListsWhatItHolds)
{
    search("rune", priceGuidePage("5", 3));
    EXPECT_EQ(rows(pricer->lstItem), (QStringList{QStringLiteral("Rune Item 1"), QStringLiteral("Rune Item 2"), QStringLiteral("Rune Item 3")}));
    EXPECT_EQ(pricer->lstPrice->count(), 3);
    // The status uses the page's stated total of 5, not the 3 rows read.
    EXPECT_EQ(pricer->lblItem->text(), QStringLiteral("Browsing 5 item(s)."));
    EXPECT_TRUE(pricer->txtItem->isEnabled());
}

TEST_F(ItemPricerTest, ClosingTheWindowDuringASearchStopsIt)
{
    const QByteArray target = "/priceguide.php?search_terms=x" + kQuery;
    fansite.route(target, FixtureResponse::ok(priceGuidePage("1", 1)));
    pricer->txtItem->setText(QStringLiteral("x"));
    // Unloading the main window while the reply is held tests a reply that arrives after its
    // window is gone.
    HeldReply closing(fansite, target, [] { platform::Forms::unload(QStringLiteral("frmMain")); });
    // The QPointer becomes null if unloading deletes the window, so the check below only runs on a
    // window that still exists.
    QPointer<frmMain> window(w);
    pricer->cmdPrice_Click();
    EXPECT_TRUE(closing.ran());
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmMain")));
    // Nothing of the reply reached the unloaded window.
    if (window) {
        EXPECT_EQ(rows(window->itemPricer->lstItem), QStringList{QStringLiteral("Searching, Please Wait...")});
    }
}

TEST_F(ItemPricerTest, FieldsThatCannotBeReadAreLogged)
{
    struct Case { QByteArray page; const char *status; QStringList listed; QStringList logged; };
    // Each expected log line ends with this prefix plus the error text; the lines are matched by
    // suffix because the part before it is not fixed here.
    const QString failure = QStringLiteral("Error in procedure frmMain.cmdPrice_Click(): ");
    const Case cases[] = {
        // No total line: nothing matches.
        {"<html>Viewing everything</html>", "No Matches Found.", {QStringLiteral("No Matches Found.")}, {failure + QStringLiteral("Invalid procedure call or argument")}},
        // A total that is no number: no rows are read and the status is not written.
        {priceGuidePage("5 items", 5), "Searching, Please Wait...", {}, {failure + QStringLiteral("Type mismatch"), failure + QStringLiteral("Type mismatch")}},
    };
    for (const Case &c : cases) {
        // Only the log lines added by this case's search are compared, so lines from earlier cases
        // do not count.
        const qsizetype before = sb.errorLogLines().size();
        search("x", c.page);
        EXPECT_EQ(pricer->lblItem->text(), QString::fromLatin1(c.status));
        EXPECT_EQ(rows(pricer->lstItem), c.listed);
        EXPECT_TRUE(pricer->txtItem->isEnabled());
        const QStringList log = sb.errorLogLines().mid(before);
        ASSERT_EQ(log.size(), c.logged.size()) << c.page.toStdString();
        for (qsizetype i = 0; i < log.size(); ++i)
            EXPECT_TRUE(log[i].endsWith(c.logged[i])) << log[i].toStdString();
    }
}
