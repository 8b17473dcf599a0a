// Every step finds its marker in the lower-cased page from the position the step before left,
// and adds the number the page layout needs (mostly the marker's length).

#include "core/MonsterDatabase.h"

#include "core/Hosts.h"
#include "runtime/Text.h"

namespace MonsterDatabase {

using DatabaseSearch::Row;
using DatabaseSearch::SiteAddress;

using namespace DatabaseSearch::Markers;

namespace {
const QString kNoPictureRow = QStringLiteral("\"><img src=\"/img/npcimg/nopic.gif\""); // 34
const QString kPictureRow = QStringLiteral("<td class=\"tablebottom\" style=");        // 30
const QString kListMarker = QStringLiteral("monsters(s)<");
const QString kDetailMarker = QStringLiteral(">monster database beta</a>");
} // namespace

QUrl Address(int n, const QString &boxText, const QString &terms)
{
    return Hosts::url(Hosts::current().fansite, QStringLiteral("/monsters.php"),
                      {{QStringLiteral("page"), QString::number(n)},
                       {QStringLiteral("order"), QStringLiteral("ASC")},
                       {QStringLiteral("category"), QStringLiteral("name")},
                       {QStringLiteral("search_area"), vb::LCaseAscii(boxText)},
                       {QStringLiteral("search_term"), terms}});
}

QVector<Row> Rows(const MarkerScanner &page, int start, int count, const QString &base)
{
    QVector<Row> rows;
    int s = start;
    // The next of each row marker at or after S, searched again only once S has passed it
    // (0: there is none left), so a page without one of them is not searched to its end each row.
    int noPicture = -1, styled = -1;
    auto next = [&](int &found, const QString &marker) {
        if (found != 0 && found < s)
            found = page.find(s, marker);
        return found;
    };
    for (int i = 0; i < count && s > 0; ++i) {
        // The row takes the layout of whichever comes first after S: the no-picture marker or
        // the styled cell that carries the picture.
        next(noPicture, kNoPictureRow);
        next(styled, kPictureRow);
        if (noPicture == 0 && styled == 0)
            break;
        MarkerSteps p(page);
        Row row = DatabaseSearch::EmptyRow(FieldCount);
        int p0 = 0, p1 = 0, p2 = 0;
        if (noPicture > 0 && (styled == 0 || noPicture + 34 <= styled + 30)) {
            row[Image] = SiteAddress(base, kNoPicturePath);
            s = noPicture + 34;
            row[Info] = DatabaseSearch::ReadLink(p, s, TagEnd, base, p0, p1);
            p0 = p.find(p1 + 2, QStringLiteral("</a>"));
            row[Name] = p.cut(p1 + 2, p0);
            p0 = p.find(p0, Cell, 24);
            p1 = p.find(p0, CellEnd);
            row[Members] = p.cut(p0, p1);
        } else {
            p0 = styled + 30;
            p1 = p.find(p0, QStringLiteral("url('"), 5);
            p2 = p.find(p1, QStringLiteral("');"));
            row[Image] = SiteAddress(base, p.cut(p1, p2));
            s = p0;
            p0 = p.find(s, QStringLiteral("title=\""), 7);
            p1 = p.find(p0, TagEnd);
            row[Name] = p.cut(p0, p1);
            row[Info] = DatabaseSearch::ReadLink(p, p1, TagEnd, base, p0, p1);
            // The cell after the link's is passed over; the members cell follows it.
            p0 = p.find(p0, Cell, 24);
            p1 = p.find(p0, Cell, 24);
            p2 = p.find(p1, CellEnd);
            row[Members] = p.cut(p1, p2);
        }
        for (const Field field : {Combat, Hitpoints, Location}) {
            p0 = p.find(p1, Cell, 24);
            p1 = p.find(p0, CellEnd);
            row[field] = p.cut(p0, p1);
        }
        if (!p.whole())
            break;
        rows.append(row);
        // S stays just after the row's own first marker: the next row's markers follow it.
    }
    return rows;
}

Row Single(const MarkerScanner &page, const QString &base)
{
    MarkerSteps p(page);
    Row row = DatabaseSearch::EmptyRow(FieldCount);
    const DatabaseSearch::DetailHead head = DatabaseSearch::ReadDetailHead(p, kDetailMarker, base);
    row[Name] = head.name;
    row[Image] = head.picture;
    int p0 = p.find(head.pictureEnd, QStringLiteral("combat:"), 7);
    int p1 = p.find(p0, TagEnd, 2);
    int p2 = p.find(p1, QStringLiteral("<"));
    row[Combat] = p.cut(p1, p2);
    struct Cell { Field field; const char *marker; int length; };
    for (const Cell &c : {Cell{Hitpoints, "hitpoints:", 10}, Cell{Members, "members:", 8}, Cell{Location, "where found:", 12}}) {
        p0 = p.find(p2, QString::fromLatin1(c.marker), c.length);
        p1 = p.find(p0, QStringLiteral("<td>"), 4);
        p2 = p.find(p1, CellEnd);
        row[c.field] = p.cut(p1, p2);
    }
    row[Info] = DatabaseSearch::ReadDetailLink(p, QStringLiteral("monsters.php?"), base);
    return row;
}

const DatabaseSearch::Pages &Pages()
{
    static const DatabaseSearch::Pages pages = DatabaseSearch::BrowsingPages(QStringLiteral("monster(s)"), kListMarker, kDetailMarker,
                                                                             QStringLiteral("sorry, no monsters match your search criteria."), &Address, &Rows, &Single);
    return pages;
}

} // namespace MonsterDatabase
