// Every step finds its marker in the lower-cased page from the position the step before left,
// and adds the number the page layout needs (mostly the marker's length).

#include "core/ItemDatabase.h"

#include "core/Hosts.h"
#include "core/mdlFunctions.h"
#include "runtime/Text.h"

namespace ItemDatabase {

using DatabaseSearch::Row;
using DatabaseSearch::SiteAddress;

namespace {
const QString kCell = QStringLiteral("<td class=\"tablebottom\">"); // 24
const QString kPicture = QStringLiteral("<img src=\"");             // 10
const QString kLink = QStringLiteral("<a href=\"");                  // 9
const QString kTagEnd = QStringLiteral("\">");
const QString kCellEnd = QStringLiteral("</td>");
const QString kListMarker = QStringLiteral("items(s)<");
const QString kDetailMarker = QStringLiteral(">item database beta</a>"); // 23

Row emptyRow()
{
    Row row;
    for (int i = 0; i < FieldCount; ++i)
        row.append(QString());
    return row;
}
} // namespace

QString SearchArea(const QString &boxText)
{
    const QString area = vb::LCaseAscii(boxText);
    return area == QLatin1String("obtained from") ? QStringLiteral("obtain") : area;
}

QUrl Address(int n, const QString &boxText, const QString &terms)
{
    const QString area = SearchArea(boxText);
    if (n <= 1)
        return Hosts::url(Hosts::current().fansite, QStringLiteral("/items.php"),
                          {{QStringLiteral("search_area"), area}, {QStringLiteral("search_term"), terms}});
    return Hosts::url(Hosts::current().fansite, QStringLiteral("/items.php"),
                      {{QStringLiteral("page"), QString::number(n)},
                       {QStringLiteral("order"), QStringLiteral("ASC")},
                       {QStringLiteral("category"), QStringLiteral("name")},
                       {QStringLiteral("search_area"), area},
                       {QStringLiteral("search_term"), terms}});
}

QString Total(const MarkerScanner &page)
{
    const int from = page.find(1, QStringLiteral(">browsing ")) + 10;
    return vb::Trim(page.cut(from, page.find(1, kListMarker)));
}

bool SaysNoResults(const MarkerScanner &page) { return page.find(1, QStringLiteral("sorry, no items match your search criteria.")) > 0; }

QVector<Row> Rows(const MarkerScanner &page, int start, int count, const QString &base)
{
    QVector<Row> rows;
    int s = start;
    for (int i = 0; i < count && s > 0; ++i) {
        MarkerSteps p(page);
        Row row = emptyRow();
        int p0 = p.find(s, kCell, 24);
        int p1 = p.find(p0, kPicture, 10);
        int p2 = p.find(p1, QStringLiteral("\" alt"));
        row[Picture] = SiteAddress(base, p.cut(p1, p2));
        p0 = p.find(p2, kLink, 9);
        p1 = p.find(p0, kTagEnd);
        row[Info] = SiteAddress(base, mdlFunctions::StripAMP(p.cut(p0, p1), false));
        p0 = p.find(p1 + 2, QStringLiteral("</a>"));
        row[Name] = p.cut(p1 + 2, p0);
        for (const Field field : {Members, Tradeable, Quest}) {
            p0 = p.find(field == Members ? p0 : p1, kCell, 24);
            p1 = p.find(p0, kCellEnd);
            row[field] = p.cut(p0, p1);
        }
        if (!p.whole())
            break;
        rows.append(row);
        s = p1;
    }
    return rows;
}

Row Single(const MarkerScanner &page, const QString &base)
{
    MarkerSteps p(page);
    Row row = emptyRow();
    int p0 = p.find(1, kDetailMarker, 23);
    int p1 = p.find(p0, QStringLiteral("<u>"), 3);
    int p2 = p.find(p1, QStringLiteral("</u>"));
    row[Name] = p.cut(p1, p2);
    // The second picture of the page is the item's.
    p0 = p.find(p1, kPicture, 10);
    p0 = p.find(p0, kPicture, 10);
    p1 = p.find(p0, QStringLiteral("\" "));
    row[Picture] = SiteAddress(base, p.cut(p0, p1));
    p0 = p.find(p0, QStringLiteral("members:"), 8);
    p1 = p.find(p0, QStringLiteral("<td>"), 4);
    p2 = p.find(p1, kCellEnd);
    row[Members] = p.cut(p1, p2);
    p0 = p.find(p1, QStringLiteral("tradable:"), 9);
    p1 = p.find(p0, QStringLiteral("<td>"), 4);
    p2 = p.find(p1, kCellEnd);
    row[Tradeable] = p.cut(p1, p2);
    p0 = p.find(p2, QStringLiteral("quest:"), 6);
    p1 = p.find(p0, QStringLiteral("<td>"), 4);
    p2 = p.find(p1, kCellEnd);
    row[Quest] = p.cut(p1, p2);
    // The page's first item link, searched from the top.
    p0 = p.find(1, QStringLiteral("items.php?"));
    p1 = p.find(p0, QStringLiteral("\" "));
    row[Info] = SiteAddress(base, mdlFunctions::StripAMP(p.cut(p0, p1), false));
    return row;
}

const DatabaseSearch::Pages &Pages()
{
    static const DatabaseSearch::Pages pages = [] {
        DatabaseSearch::Pages p;
        p.rowsPerPage = 25;
        p.unit = QStringLiteral("item(s)");
        p.listMarker = kListMarker;
        p.detailMarker = kDetailMarker;
        p.address = &Address;
        p.total = &Total;
        p.saysNoResults = &SaysNoResults;
        p.pageCountText = [](const MarkerScanner &page) { return DatabaseSearch::PageCountText(page, QStringLiteral(" of ")); };
        p.rowStart = &DatabaseSearch::PageHeaderEnd;
        p.rows = &Rows;
        p.single = &Single;
        return p;
    }();
    return pages;
}

} // namespace ItemDatabase
