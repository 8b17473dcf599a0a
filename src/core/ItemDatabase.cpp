// Every step finds its marker in the lower-cased page from the position the step before left,
// and adds the number the page layout needs (mostly the marker's length).

#include "core/ItemDatabase.h"

#include "core/Hosts.h"
#include "runtime/Text.h"

namespace ItemDatabase {

using DatabaseSearch::Row;
using DatabaseSearch::SiteAddress;

using namespace DatabaseSearch::Markers;

namespace {
// Markers handed to BrowsingPages: the first is looked for as a result list page's marker, the
// second as a single item page's marker.
const QString kListMarker = QStringLiteral("items(s)<");
const QString kDetailMarker = QStringLiteral(">item database beta</a>");
} // namespace

// Lower-cases ASCII letters only, then maps the one special area: "Obtained From" becomes
// "obtained from" and so "obtain", while "Name" is sent as "name".
QString SearchArea(const QString &boxText)
{
    const QString area = vb::LCaseAscii(boxText);
    return area == QLatin1String("obtained from") ? QStringLiteral("obtain") : area;
}

QUrl Address(int n, const QString &boxText, const QString &terms)
{
    const QString area = SearchArea(boxText);
    // Page 1, and any n below it, carries only the area and the terms; from page 2 on, for example
    // n = 3, the query puts page=3, order=ASC and category=name before them.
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

QVector<Row> Rows(const MarkerScanner &page, int start, int count, const QString &base)
{
    QVector<Row> rows;
    int s = start;
    // Reads at most count rows; a start of 0 reads none.
    for (int i = 0; i < count && s > 0; ++i) {
        MarkerSteps p(page);
        Row row = DatabaseSearch::EmptyRow(FieldCount);
        int p0 = p.find(s, Cell, 24);
        // The picture address is the text between the src quote, 10 characters on, and the
        // following `" alt`.
        int p1 = p.find(p0, QStringLiteral("<img src=\""), 10);
        int p2 = p.find(p1, QStringLiteral("\" alt"));
        row[Picture] = SiteAddress(base, p.cut(p1, p2));
        row[Info] = DatabaseSearch::ReadLink(p, p2, TagEnd, base, p0, p1);
        p0 = p.find(p1 + 2, QStringLiteral("</a>"));
        // The name runs from two characters past p1 up to the next "</a>".
        row[Name] = p.cut(p1 + 2, p0);
        for (const Field field : {Members, Tradeable, Quest}) {
            // Members is searched from the end of the name, and each later field from the end of
            // the cell before it.
            p0 = p.find(field == Members ? p0 : p1, Cell, 24);
            p1 = p.find(p0, CellEnd);
            row[field] = p.cut(p0, p1);
        }
        // One incomplete row ends the whole list, so the rows after it are not read.
        if (!p.whole())
            break;
        rows.append(row);
        // The next row is searched from the end of this row's Quest cell.
        s = p1;
    }
    return rows;
}

Row Single(const MarkerScanner &page, const QString &base)
{
    MarkerSteps p(page);
    Row row = DatabaseSearch::EmptyRow(FieldCount);
    const DatabaseSearch::DetailHead head = DatabaseSearch::ReadDetailHead(p, kDetailMarker, base);
    row[Name] = head.name;
    row[Picture] = head.picture;
    // Each field of the item page follows its label: the next "<td>" after the label starts the
    // value, and the cell end closes it.
    int p0 = p.find(head.pictureStart, QStringLiteral("members:"), 8);
    int p1 = p.find(p0, QStringLiteral("<td>"), 4);
    int p2 = p.find(p1, CellEnd);
    row[Members] = p.cut(p1, p2);
    p0 = p.find(p1, QStringLiteral("tradable:"), 9);
    p1 = p.find(p0, QStringLiteral("<td>"), 4);
    p2 = p.find(p1, CellEnd);
    row[Tradeable] = p.cut(p1, p2);
    p0 = p.find(p2, QStringLiteral("quest:"), 6);
    p1 = p.find(p0, QStringLiteral("<td>"), 4);
    p2 = p.find(p1, CellEnd);
    row[Quest] = p.cut(p1, p2);
    row[Info] = DatabaseSearch::ReadDetailLink(p, QStringLiteral("items.php?"), base);
    return row;
}

const DatabaseSearch::Pages &Pages()
{
    static const DatabaseSearch::Pages pages = DatabaseSearch::BrowsingPages(QStringLiteral("item(s)"), kListMarker, kDetailMarker,
                                                                             QStringLiteral("sorry, no items match your search criteria."), &Address, &Rows, &Single);
    return pages;
}

} // namespace ItemDatabase
