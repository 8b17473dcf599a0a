// Positions count from 1. Each row is found from where the previous one ended, so reading the
// rows scans the page once.

#include "core/PriceGuide.h"

#include "core/Hosts.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"

namespace PriceGuide {

namespace {

// Matched in the lower-cased page: kCell is a plain cell, and kStyledCell is the start of a cell
// with attributes.
const QString kCell = QStringLiteral("<td>");
const QString kStyledCell = QStringLiteral("<td ");
const QString kCellEnd = QStringLiteral("</td>");
const QString kNoResults = QStringLiteral("your search did not return any results");

// A row as found from the position where it starts.
struct Found {
    Row row;
    bool whole = false; // the name and the price were both there
    int next = 0;       // where the following row starts; 0 when there is none
};

// The name is the third plain cell, the price the third plain cell after the next cell with
// attributes, and the row ends after the link of the cell after that.
Found readRow(const MarkerScanner &page, int start)
{
    // Starts with whole false, so every early return reports the row as missing.
    Found found;
    // With a count, after() skips three plain cell markers and points past the third.
    int p0 = page.after(start, kCell, 3);
    int p1 = page.find(p0, kCellEnd);
    if (!p1)
        return found;
    found.row.name = page.cut(p0, p1);

    // Goes from the name's cell end, past the next styled cell marker, then past the second plain
    // cell marker after it.
    p0 = page.after(page.after(p1, kStyledCell), kCell, 2);
    p1 = page.find(p0, kCellEnd);
    if (!p1)
        return found;
    found.row.price = page.cut(p0, p1);
    // The row counts as whole here, even if the following row's start is not found later.
    found.whole = true;

    p0 = page.after(page.after(p1, kStyledCell), kCell);
    p1 = page.after(p0, QStringLiteral("<a href=\""));
    const int p2 = page.after(p1, QStringLiteral("\">"));
    // A missing marker on the way gives 0, since after() and find() from 0 return 0, and that ends
    // the list after this row.
    found.next = page.find(p2, QStringLiteral("</a>"));
    return found;
}

} // namespace

QUrl SearchAddress(const QString &terms)
{
    // Terms are trimmed here but not in MarketAddress; both price bounds are sent empty, and ppage
    // asks for kFirstPageRows rows.
    const Hosts::Query query = {
        {QStringLiteral("search_terms"), vb::Trim(terms)},
        {QStringLiteral("search_area"), QStringLiteral("1")},
        {QStringLiteral("price_low"), QString()},
        {QStringLiteral("price_high"), QString()},
        {QStringLiteral("member"), QStringLiteral("1")},
        {QStringLiteral("all_prices"), QStringLiteral("true")},
        {QStringLiteral("sortby"), QStringLiteral("name")},
        {QStringLiteral("sort"), QStringLiteral("ASC")},
        {QStringLiteral("ppage"), QString::number(kFirstPageRows)},
    };
    return Hosts::url(Hosts::current().fansite, QStringLiteral("/priceguide.php"), query);
}

QString Total(const MarkerScanner &page)
{
    // A missing marker counts as found at 0: the next search starts just past where it would be.
    const int p0 = page.find(1, QStringLiteral("viewing ")) + 8;
    // For "viewing 1 - 50 of 1234 results", p0 is just past "viewing ", p1 just past " of ", and
    // p2 at " results", so the total is "1234".
    const int p1 = page.find(p0, QStringLiteral(" of ")) + 4;
    const int p2 = page.find(p1, QStringLiteral(" results"));
    return vb::Trim(page.cut(p1, p2));
}

bool SaysNoResults(const MarkerScanner &page) { return page.find(1, kNoResults) > 0; }

int RowCount(const QString &total)
{
    // A total above kFirstPageRows is capped at it; otherwise Val reads the total's own leading
    // number, so "12" gives 12.
    const QString count = vb::CDbl(total) > kFirstPageRows ? QString::number(kFirstPageRows) : total;
    return vb::CLng(vb::Val(count));
}

QVector<Row> Rows(const MarkerScanner &page, int count)
{
    QVector<Row> rows;
    // Stops at the first row that lacks its name or price, and after a row whose next start was
    // not found.
    int start = page.find(1, QStringLiteral("search results: start"));
    for (int r = 0; r < count && start > 0; ++r) {
        const Found found = readRow(page, start);
        if (!found.whole)
            break;
        rows.append(found.row);
        start = found.next;
    }
    return rows;
}

// ---- The market page ----

namespace {

struct Category {
    // entry is the box text; number is the site's search_area value for it, which does not follow
    // the list order.
    const char *entry;
    int number;
};
const Category kCategories[] = {
    {"All Categories", 1},
    {"Unstable & Popular items", 2},
    {"Armour & Weapons", 4},
    {"Magic, Runecraft & Prayer", 5},
    {"Archery equipment", 8},
    {"Mining, Smithing & Crafting", 7},
    {"Herblore, Hunter & Farming", 6},
    {"Cooking, Food & Apparel", 3},
    {"Construction & Fletching", 9},
    {"Miscellaneous", 10},
};
// Used for any entry not in the table; it is the number of the Miscellaneous entry.
constexpr int kOtherCategory = 10;

} // namespace

QStringList MarketCategories()
{
    QStringList entries;
    for (const Category &c : kCategories)
        entries << QString::fromLatin1(c.entry);
    return entries;
}

int CategoryNumber(const QString &entry)
{
    // Matched without regard to case, so "armour & weapons" gives 4.
    for (const Category &c : kCategories)
        if (entry.compare(QLatin1String(c.entry), Qt::CaseInsensitive) == 0)
            return c.number;
    return kOtherCategory;
}

QUrl MarketAddress(int n, const QString &entry, const QString &terms)
{
    const QString category = QString::number(CategoryNumber(entry));
    const QString rows = QString::number(kFirstPageRows);
    Hosts::Query query;
    // Page 1, or any n below it, sends sortby and sort; later pages drop them and add page=n
    // instead. Terms are sent as given.
    if (n <= 1)
        query = {{QStringLiteral("search_terms"), terms},       {QStringLiteral("search_area"), category},
                 {QStringLiteral("price_low"), QStringLiteral("0")}, {QStringLiteral("price_high"), QStringLiteral("0")},
                 {QStringLiteral("member"), QStringLiteral("1")},    {QStringLiteral("all_prices"), QStringLiteral("1")},
                 {QStringLiteral("sortby"), QStringLiteral("name")}, {QStringLiteral("sort"), QStringLiteral("ASC")},
                 {QStringLiteral("ppage"), rows}};
    else
        query = {{QStringLiteral("search_terms"), terms},       {QStringLiteral("search_area"), category},
                 {QStringLiteral("price_low"), QStringLiteral("0")}, {QStringLiteral("price_high"), QStringLiteral("0")},
                 {QStringLiteral("all_prices"), QStringLiteral("1")}, {QStringLiteral("member"), QStringLiteral("1")},
                 {QStringLiteral("ppage"), rows},                {QStringLiteral("page"), QString::number(n)}};
    return Hosts::url(Hosts::current().fansite, QStringLiteral("/priceguide.php"), query);
}

QVector<DatabaseSearch::Row> MarketRows(const MarkerScanner &page, int start, int count, const QString &base)
{
    using DatabaseSearch::SiteAddress;
    const QString link = QStringLiteral("<a href=\""); // 9
    QVector<DatabaseSearch::Row> rows;
    int s = start;
    for (int i = 0; i < count && s > 0; ++i) {
        MarkerSteps p(page);
        DatabaseSearch::Row row;
        for (int f = 0; f < MarketFieldCount; ++f)
            row.append(QString());
        // Each find adds 4, the length of both "<td>" and "<td ", so positions point just past the
        // cell marker.
        int p0 = p.find(s, kCell, 4);
        int p1 = p.find(p0, kCellEnd);
        // "Yes" when "member.gif" lies inside the first cell; findWithin does not mark the row
        // incomplete when it is absent.
        row[MarketMembers] = page.findWithin(p0, p1, QStringLiteral("member.gif")) ? QStringLiteral("Yes") : QStringLiteral("No");
        p0 = p.find(p1, kCell, 4);
        int p2 = 0;
        // The info link is read from the second cell and ends at the title attribute.
        row[MarketInfo] = DatabaseSearch::ReadLink(p, p0, QStringLiteral("\" title=\""), base, p1, p2);
        p0 = p.find(p1, kCell, 4);
        p1 = p.find(p0, kCellEnd);
        row[MarketName] = p.cut(p0, p1);
        p0 = p.find(p1, kStyledCell, 4);
        p1 = p.find(p0, kCellEnd);
        const bool up = page.findWithin(p0, p1, QStringLiteral("p_u.gif")) > 0;
        // A cell with "p_u.gif" and "; by 12]" followed by a quote gives "Increased by 12"; with
        // "p_d.gif" it gives "Decreased by 12".
        if (up || page.findWithin(p0, p1, QStringLiteral("p_d.gif")) > 0) {
            p0 = p.find(p0, QStringLiteral("; by "), 5);
            p1 = p.find(p0, QStringLiteral("]\""));
            row[MarketChange] = (up ? QStringLiteral("Increased by ") : QStringLiteral("Decreased by ")) + p.cut(p0, p1);
        } else {
            // With no arrow picture, p0 stays at this cell, so the graph cell is found after it.
            row[MarketChange] = QStringLiteral("No Change");
        }
        p0 = p.find(p0, kCell, 4);
        // The graph address lies between `<a href="`, 9 characters long, and the next quote
        // followed by a space.
        p1 = p.find(p0, link, 9);
        p2 = p.find(p1, QStringLiteral("\" "));
        row[MarketGraph] = SiteAddress(base, p.cut(p1, p2));
        p0 = p.find(p1, kCell, 4);
        p1 = p.find(p0, kCellEnd);
        row[MarketPrice] = p.cut(p0, p1);
        p0 = p.find(p1, kStyledCell, 4);
        // The report link is read from the next styled cell and ends at a quote followed by a
        // space.
        row[MarketReportURL] = DatabaseSearch::ReadLink(p, p0, QStringLiteral("\" "), base, p1, p2);
        p0 = p.find(p1, kCell, 4);
        p1 = p.find(p0, link, 9);
        p2 = p.find(p1, QStringLiteral("\">"));
        row[MarketCategoryURL] = SiteAddress(base, p.cut(p1, p2));
        // p2 is at `">`, so the category name starts 2 characters later and ends at "</a>".
        p0 = p2 + 2;
        p1 = p.find(p0, QStringLiteral("</a>"));
        row[MarketCategory] = p.cut(p0, p1);
        if (!p.whole())
            break;
        rows.append(row);
        // The next row is searched from the end of this row's category link.
        s = p1;
    }
    return rows;
}

const DatabaseSearch::Pages &MarketPages()
{
    // Built on the first call from this file's own readers instead of through BrowsingPages; the
    // list marker and the row start are the same "search results: start".
    static const DatabaseSearch::Pages pages = [] {
        DatabaseSearch::Pages p;
        p.rowsPerPage = kFirstPageRows;
        p.unit = QStringLiteral("item(s)");
        p.listMarker = QStringLiteral("search results: start");
        p.messagesInStatus = true;
        p.countByLeadingNumber = true;
        p.trimCountInStatus = false;
        p.address = &MarketAddress;
        p.noResults = kNoResults;
        p.total = &Total;
        p.pageCountText = [](const MarkerScanner &page) { return DatabaseSearch::PageCountText(page, QStringLiteral(" of")); };
        p.rowStart = [](const MarkerScanner &page) { return page.find(1, QStringLiteral("search results: start")); };
        p.rows = &MarketRows;
        return p;
    }();
    return pages;
}

} // namespace PriceGuide
