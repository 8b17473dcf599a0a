#include "MainWindowFixture.h"
#include "skins/skinButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The price guide's first page as the site writes it: the total line, the start marker, then one
// table row per item (picture, code, name; a styled cell, change, price; a styled cell, link).
QByteArray priceGuidePage(const char *total, int rows)
{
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

const QByteArray kQuery = "&search_area=1&price_low=&price_high=&member=1&all_prices=true&sortby=name&sort=ASC&ppage=200";

} // namespace

struct ItemPricerTest : MainWindowFixture {
    frmMain *w = nullptr;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        HostSettings h = Hosts::current();
        h.fansitename = QStringLiteral("Price Fans");
        Hosts::set(h);
        w = open();
    }
    void search(const char *text, const QByteArray &page)
    {
        fansite.route("/priceguide.php?search_terms=" + QByteArray(text) + kQuery, FixtureResponse::ok(page));
        w->txtItem->setText(QString::fromLatin1(text));
        w->cmdPrice_Click();
    }
    QStringList rows(QListWidget *list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    void click(int row) { w->lstItem->setCurrentRow(row); }
};

TEST_F(ItemPricerTest, ListsTheFirstPageOfResults)
{
    struct Case { const char *total; int onPage; int listed; const char *status; };
    const Case cases[] = {
        {"150", 150, 150, "Browsing 150 item(s)."},
        {"200", 200, 200, "Browsing 200 item(s)."},
        {"1,234", 200, 200, "Browsing 200 of 1,234 item(s)."},
        {"3.5", 4, 4, "Browsing 3.5 item(s)."}, // a count with a half rounds to even
    };
    for (const Case &c : cases) {
        search("rune", priceGuidePage(c.total, c.onPage));
        EXPECT_EQ(w->lblItem->text(), QString::fromLatin1(c.status)) << c.total;
        ASSERT_EQ(w->lstItem->count(), c.listed) << c.total;
        ASSERT_EQ(w->lstPrice->count(), c.listed) << c.total;
        EXPECT_EQ(w->lstItem->item(0)->text(), QStringLiteral("Rune Item 1"));
        EXPECT_EQ(w->lstItem->item(c.listed - 1)->text(), QStringLiteral("Rune Item %1").arg(c.listed));
        EXPECT_EQ(w->lstPrice->item(c.listed - 1)->text(), QStringLiteral("%1,000 gp").arg(c.listed));
        EXPECT_TRUE(w->lblPrice->text().isEmpty());
        EXPECT_TRUE(w->txtItem->isEnabled());
        EXPECT_TRUE(w->cmdPrice->isEnabled());
    }
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(ItemPricerTest, SearchTextIsTrimmedAndEncoded)
{
    w->txtItem->setText(QStringLiteral("  fish & chips=1  "));
    w->cmdPrice_Click();
    ASSERT_EQ(fansite.requests().size(), 1);
    EXPECT_EQ(fansite.requests()[0].target, "/priceguide.php?search_terms=fish%20%26%20chips%3D1" + kQuery);
}

TEST_F(ItemPricerTest, EnterInTheSearchBoxSearches)
{
    fansite.route("/priceguide.php?search_terms=coal" + kQuery, FixtureResponse::ok(priceGuidePage("2", 2)));
    w->txtItem->setText(QStringLiteral("coal"));
    QTest::keyClick(w->txtItem, Qt::Key_Return);
    EXPECT_EQ(w->lstItem->count(), 2);
    EXPECT_EQ(w->txtItem->text(), QStringLiteral("coal"));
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
        w->lblPrice->setText(QStringLiteral("kept"));
        w->txtItem->setText(QStringLiteral("x"));
        w->cmdPrice_Click();
        EXPECT_EQ(w->lblItem->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(rows(w->lstItem), QStringList{QString::fromLatin1(c.shown)});
        EXPECT_TRUE(w->txtItem->isEnabled());
        EXPECT_TRUE(w->cmdPrice->isEnabled());
        // The notice row has no price.
        w->lblPrice->setText(QStringLiteral("kept"));
        click(0);
        EXPECT_EQ(w->lblPrice->text(), QStringLiteral("kept"));
    }
}

TEST_F(ItemPricerTest, ClickingARowShowsItsPrice)
{
    search("rune", priceGuidePage("3", 3));
    click(0);
    EXPECT_EQ(w->lblPrice->text(), QStringLiteral("1,000 gp"));
    QTest::keyClick(w->lstItem, Qt::Key_Down);
    EXPECT_EQ(w->lblPrice->text(), QStringLiteral("2,000 gp"));
    QTest::mouseClick(w->lstItem->viewport(), Qt::LeftButton, {}, w->lstItem->visualItemRect(w->lstItem->item(2)).center());
    EXPECT_EQ(w->lblPrice->text(), QStringLiteral("3,000 gp"));
    // A new search empties the price.
    search("rune", priceGuidePage("3", 3));
    EXPECT_TRUE(w->lblPrice->text().isEmpty());
}

TEST_F(ItemPricerTest, InputsAreOffWhileSearching)
{
    FixtureResponse slow = FixtureResponse::ok(priceGuidePage("1", 1));
    slow.delayMs = 300;
    fansite.route("/priceguide.php?search_terms=x" + kQuery, slow);
    w->txtItem->setText(QStringLiteral("x"));
    w->lblPrice->setText(QStringLiteral("kept"));
    bool checked = false;
    QTimer::singleShot(100, w, [&] {
        checked = true;
        EXPECT_FALSE(w->txtItem->isEnabled());
        EXPECT_FALSE(w->cmdPrice->isEnabled());
        EXPECT_EQ(w->lblItem->text(), QStringLiteral("Searching, Please Wait..."));
        EXPECT_EQ(rows(w->lstItem), QStringList{QStringLiteral("Searching, Please Wait...")});
        w->lblPrice->setText(QStringLiteral("kept"));
        click(0);
        EXPECT_EQ(w->lblPrice->text(), QStringLiteral("kept"));
    });
    w->cmdPrice_Click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(rows(w->lstItem), QStringList{QStringLiteral("Rune Item 1")});
}

TEST_F(ItemPricerTest, APageWithFewerRowsThanItsTotalListsWhatItHolds)
{
    search("rune", priceGuidePage("5", 3));
    EXPECT_EQ(rows(w->lstItem), (QStringList{QStringLiteral("Rune Item 1"), QStringLiteral("Rune Item 2"), QStringLiteral("Rune Item 3")}));
    EXPECT_EQ(w->lstPrice->count(), 3);
    EXPECT_EQ(w->lblItem->text(), QStringLiteral("Browsing 5 item(s)."));
    EXPECT_TRUE(w->txtItem->isEnabled());
}

TEST_F(ItemPricerTest, ClosingTheWindowDuringASearchStopsIt)
{
    FixtureResponse slow = FixtureResponse::ok(priceGuidePage("1", 1));
    slow.delayMs = 200;
    fansite.route("/priceguide.php?search_terms=x" + kQuery, slow);
    w->txtItem->setText(QStringLiteral("x"));
    QTimer::singleShot(50, [] { platform::Forms::unload(QStringLiteral("frmMain")); });
    QPointer<frmMain> window(w);
    w->cmdPrice_Click();
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmMain")));
    // Nothing of the reply reached the unloaded window.
    if (window) {
        EXPECT_EQ(rows(window->lstItem), QStringList{QStringLiteral("Searching, Please Wait...")});
    }
}
