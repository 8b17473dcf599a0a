#include "core/MarkerScanner.h"
#include "core/PriceGuide.h"
#include "runtime/VbError.h"

#include <gtest/gtest.h>

namespace {

// A row as the guide writes it: picture, code and name; a styled cell, the change and the price;
// a styled cell and the link to the item's page.
QString row(const QString &name, const QString &price, int id)
{
    return QStringLiteral("<tr><TD><img src=\"i.gif\"></td><td>%3</td><td>%1</td><td class=\"c\">-</td><td>+1</td><td>%2</td>"
                          "<TD class=\"l\">x</td><td><A HREF=\"/item.php?id=%3\">View</a></td></tr>\n")
        .arg(name, price)
        .arg(id);
}

QString resultsPage(const QString &rows) { return QStringLiteral("<P>Viewing 1 - 3 of 3 Results</P><!-- Search Results: Start --><table>") + rows; }

QStringList names(const QVector<PriceGuide::Row> &rows)
{
    QStringList out;
    for (const PriceGuide::Row &r : rows)
        out << r.name;
    return out;
}

} // namespace

TEST(MarkerScanner, FindsLowerCaseMarkersAndCutsThePageAsReceived)
{
    const MarkerScanner page(QStringLiteral("<TD>Rune <B>Axe</B></td><td>"));
    struct Case { int from; const char *marker; int count; int found; int after; };
    const Case cases[] = {
        {1, "<td>", 1, 1, 5},     // upper-case tags are found by lower-case markers
        {2, "<td>", 1, 25, 29},   // at or after from
        {1, "<td>", 2, 1, 29},    // after the second marker
        {1, "<td>", 3, 1, 0},     // there is no third
        {1, "<b>", 1, 10, 13},
        {1, "<i>", 1, 0, 0},      // missing
        {0, "<td>", 1, 0, 0},     // a search from "not found" finds nothing
        {40, "<td>", 1, 0, 0},    // from past the end
    };
    for (const Case &c : cases) {
        const QString marker = QString::fromLatin1(c.marker);
        EXPECT_EQ(page.find(c.from, marker), c.found) << c.from << c.marker;
        EXPECT_EQ(page.after(c.from, marker, c.count), c.after) << c.from << c.marker << c.count;
    }
    EXPECT_EQ(page.cut(page.after(1, QStringLiteral("<td>")), page.find(1, QStringLiteral("</td>"))), QStringLiteral("Rune <B>Axe</B>"));
    EXPECT_EQ(page.cut(5, 5), QString());
    EXPECT_EQ(page.cut(40, 45), QString());
    EXPECT_THROW(page.cut(5, 0), vb::VbError); // the closing marker is missing
}

TEST(PriceGuide, TheTotalLine)
{
    struct Case { const char *page; const char *total; };
    const Case cases[] = {
        {"<p>Viewing 1 - 200 of 1,234 Results</p>", "1,234"},
        {"VIEWING 1 - 3 OF  3  RESULTS", "3"},
        {"<p>Viewing 1 - 0 of 0 results</p>", "0"},
        {"Viewing the first 5 of 7 results", "7"},
        // A missing marker counts as found at 0: without "viewing " the search for " of " starts
        // at position 8, without " of " the cut starts at position 4.
        {"<b>12 of 15 results</b>", "12 of 15"},
        {"Viewing 1 - 3 results", "wing 1 - 3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PriceGuide::Total(MarkerScanner(QString::fromLatin1(c.page))), QString::fromLatin1(c.total)) << c.page;
    // A page without " results" after the total has no total line.
    for (const char *page : {"<p>Viewing 1 - 20 of 30</p>", "", "ab", "<h1>Results</h1>"})
        EXPECT_THROW(PriceGuide::Total(MarkerScanner(QString::fromLatin1(page))), vb::VbError) << page;
}

TEST(PriceGuide, TheSitesOwnNoResultsNotice)
{
    EXPECT_TRUE(PriceGuide::SaysNoResults(MarkerScanner(QStringLiteral("<p>Your Search Did Not Return Any Results.</p>"))));
    EXPECT_FALSE(PriceGuide::SaysNoResults(MarkerScanner(QStringLiteral("<p>Your search returned 3 results.</p>"))));
}

TEST(PriceGuide, RowCountFromTheTotal)
{
    struct Case { const char *total; int rows; };
    const Case cases[] = {
        {"150", 150}, {"200", 200}, {"201", 200}, {"1,234", 200}, // digit grouping read as the locale writes it
        {"3.5", 4}, {"2.5", 2}, {" 7 ", 7},                      // halves to even
    };
    for (const Case &c : cases)
        EXPECT_EQ(PriceGuide::RowCount(QString::fromLatin1(c.total)), c.rows) << c.total;
    for (const char *total : {"5 items", "abc", ""})
        EXPECT_THROW(PriceGuide::RowCount(QString::fromLatin1(total)), vb::VbError) << total;
}

TEST(PriceGuide, RowsFromTheStartMarker)
{
    const QString three = row(QStringLiteral("Rune Axe"), QStringLiteral("1,000 gp"), 1) + row(QStringLiteral("Rune <i>Bar</i>"), QStringLiteral("2k"), 2) +
                          row(QStringLiteral("Rune Pick"), QStringLiteral("3,000 gp"), 3);
    struct Case { const char *what; QString page; int count; QStringList names; };
    const Case cases[] = {
        {"all", resultsPage(three), 200, {QStringLiteral("Rune Axe"), QStringLiteral("Rune <i>Bar</i>"), QStringLiteral("Rune Pick")}},
        {"at most count", resultsPage(three), 2, {QStringLiteral("Rune Axe"), QStringLiteral("Rune <i>Bar</i>")}},
        {"none asked", resultsPage(three), 0, {}},
        // The cells before the start marker are not rows.
        {"no start marker", QStringLiteral("<P>Viewing 1 - 3 of 3 Results</P><table>") + three, 200, {}},
        // A row without its price cell ends the list before it.
        {"cut short", resultsPage(row(QStringLiteral("Rune Axe"), QStringLiteral("1"), 1) +
                                  QStringLiteral("<tr><td>i</td><td>2</td><td>Rune Bar</td><td class=\"c\">-</td><td>+1</td></tr>")),
         200, {QStringLiteral("Rune Axe")}},
        // A row without its link ends where the next link ends: the row that holds it is skipped.
        {"no link", resultsPage(QStringLiteral("<tr><td>i</td><td>1</td><td>Coal</td><td class=\"c\">-</td><td>+1</td><td>1</td></tr>") + three),
         200, {QStringLiteral("Coal"), QStringLiteral("Rune <i>Bar</i>"), QStringLiteral("Rune Pick")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(names(PriceGuide::Rows(MarkerScanner(c.page), c.count)), c.names) << c.what;

    const QVector<PriceGuide::Row> rows = PriceGuide::Rows(MarkerScanner(resultsPage(three)), 200);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (PriceGuide::Row{QStringLiteral("Rune Axe"), QStringLiteral("1,000 gp")}));
    EXPECT_EQ(rows[1].price, QStringLiteral("2k"));
    EXPECT_EQ(rows[2].price, QStringLiteral("3,000 gp"));
}
