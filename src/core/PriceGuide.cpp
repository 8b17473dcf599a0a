// Positions count from 1. Each row is found from where the previous one ended, so reading the
// rows scans the page once.

#include "core/PriceGuide.h"

#include "core/Hosts.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"

namespace PriceGuide {

namespace {

const QString kCell = QStringLiteral("<td>");
const QString kStyledCell = QStringLiteral("<td ");
const QString kCellEnd = QStringLiteral("</td>");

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
    Found found;
    int p0 = page.after(start, kCell, 3);
    int p1 = page.find(p0, kCellEnd);
    if (!p1)
        return found;
    found.row.name = page.cut(p0, p1);

    p0 = page.after(page.after(p1, kStyledCell), kCell, 2);
    p1 = page.find(p0, kCellEnd);
    if (!p1)
        return found;
    found.row.price = page.cut(p0, p1);
    found.whole = true;

    p0 = page.after(page.after(p1, kStyledCell), kCell);
    p1 = page.after(p0, QStringLiteral("<a href=\""));
    const int p2 = page.after(p1, QStringLiteral("\">"));
    found.next = page.find(p2, QStringLiteral("</a>"));
    return found;
}

} // namespace

QUrl SearchAddress(const QString &terms)
{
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
    const int p1 = page.find(p0, QStringLiteral(" of ")) + 4;
    const int p2 = page.find(p1, QStringLiteral(" results"));
    return vb::Trim(page.cut(p1, p2));
}

bool SaysNoResults(const MarkerScanner &page) { return page.find(1, QStringLiteral("your search did not return any results")) > 0; }

int RowCount(const QString &total)
{
    const QString count = vb::CDbl(total) > kFirstPageRows ? QString::number(kFirstPageRows) : total;
    return vb::CLng(vb::Val(count));
}

QVector<Row> Rows(const MarkerScanner &page, int count)
{
    QVector<Row> rows;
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

} // namespace PriceGuide
