// Every step finds its marker in the lower-cased page from the position the step before left,
// and adds the number the page layout needs (mostly the marker's length).

#include "core/MonsterDatabase.h"

#include "core/Hosts.h"
#include "core/mdlFunctions.h"
#include "runtime/Text.h"

namespace MonsterDatabase {

using DatabaseSearch::Row;
using DatabaseSearch::SiteAddress;

namespace {
const QString kCell = QStringLiteral("<td class=\"tablebottom\">");                // 24
const QString kNoPictureRow = QStringLiteral("\"><img src=\"/img/npcimg/nopic.gif\""); // 34
const QString kPictureRow = QStringLiteral("<td class=\"tablebottom\" style=");        // 30
const QString kPicture = QStringLiteral("<img src=\"");                              // 10
const QString kLink = QStringLiteral("<a href=\"");                                   // 9
const QString kTagEnd = QStringLiteral("\">");
const QString kCellEnd = QStringLiteral("</td>");
const QString kListMarker = QStringLiteral("monsters(s)<");
const QString kDetailMarker = QStringLiteral(">monster database beta</a>"); // 26

Row emptyRow()
{
    Row row;
    for (int i = 0; i < FieldCount; ++i)
        row.append(QString());
    return row;
}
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

QString Total(const MarkerScanner &page)
{
    const int from = page.find(1, QStringLiteral(">browsing ")) + 10;
    return vb::Trim(page.cut(from, page.find(1, kListMarker)));
}

bool SaysNoResults(const MarkerScanner &page) { return page.find(1, QStringLiteral("sorry, no monsters match your search criteria.")) > 0; }

QVector<Row> Rows(const MarkerScanner &page, int start, int count, const QString &base)
{
    QVector<Row> rows;
    int s = start;
    for (int i = 0; i < count && s > 0; ++i) {
        // The row takes the layout of whichever comes first after S: the no-picture marker or
        // the styled cell that carries the picture.
        const int noPicture = page.find(s, kNoPictureRow);
        const int styled = page.find(s, kPictureRow);
        if (noPicture == 0 && styled == 0)
            break;
        MarkerSteps p(page);
        Row row = emptyRow();
        int p0 = 0, p1 = 0, p2 = 0;
        if (noPicture > 0 && (styled == 0 || noPicture + 34 <= styled + 30)) {
            row[Image] = SiteAddress(base, kNoPicturePath);
            s = noPicture + 34;
            p0 = p.find(s, kLink, 9);
            p1 = p.find(p0, kTagEnd);
            row[Info] = SiteAddress(base, mdlFunctions::StripAMP(p.cut(p0, p1), false));
            p0 = p.find(p1 + 2, QStringLiteral("</a>"));
            row[Name] = p.cut(p1 + 2, p0);
            p0 = p.find(p0, kCell, 24);
            p1 = p.find(p0, kCellEnd);
            row[Members] = p.cut(p0, p1);
        } else {
            p0 = styled + 30;
            p1 = p.find(p0, QStringLiteral("url('"), 5);
            p2 = p.find(p1, QStringLiteral("');"));
            row[Image] = SiteAddress(base, p.cut(p1, p2));
            s = p0;
            p0 = p.find(s, QStringLiteral("title=\""), 7);
            p1 = p.find(p0, kTagEnd);
            row[Name] = p.cut(p0, p1);
            p0 = p.find(p1, kLink, 9);
            p1 = p.find(p0, kTagEnd);
            row[Info] = SiteAddress(base, mdlFunctions::StripAMP(p.cut(p0, p1), false));
            // The cell after the link's is passed over; the members cell follows it.
            p0 = p.find(p0, kCell, 24);
            p1 = p.find(p0, kCell, 24);
            p2 = p.find(p1, kCellEnd);
            row[Members] = p.cut(p1, p2);
        }
        for (const Field field : {Combat, Hitpoints, Location}) {
            p0 = p.find(p1, kCell, 24);
            p1 = p.find(p0, kCellEnd);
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
    Row row = emptyRow();
    int p0 = p.find(1, kDetailMarker, 26);
    int p1 = p.find(p0, QStringLiteral("<u>"), 3);
    int p2 = p.find(p1, QStringLiteral("</u>"));
    row[Name] = p.cut(p1, p2);
    // The second picture of the page is the monster's.
    p0 = p.find(p1, kPicture, 10);
    p0 = p.find(p0, kPicture, 10);
    p1 = p.find(p0, QStringLiteral("\" "));
    row[Image] = SiteAddress(base, p.cut(p0, p1));
    p0 = p.find(p1, QStringLiteral("combat:"), 7);
    p1 = p.find(p0, kTagEnd, 2);
    p2 = p.find(p1, QStringLiteral("<"));
    row[Combat] = p.cut(p1, p2);
    struct Cell { Field field; const char *marker; int length; };
    for (const Cell &c : {Cell{Hitpoints, "hitpoints:", 10}, Cell{Members, "members:", 8}, Cell{Location, "where found:", 12}}) {
        p0 = p.find(p2, QString::fromLatin1(c.marker), c.length);
        p1 = p.find(p0, QStringLiteral("<td>"), 4);
        p2 = p.find(p1, kCellEnd);
        row[c.field] = p.cut(p1, p2);
    }
    // The page's first monster link, searched from the top.
    p0 = p.find(1, QStringLiteral("monsters.php?"));
    p1 = p.find(p0, QStringLiteral("\" "));
    row[Info] = SiteAddress(base, mdlFunctions::StripAMP(p.cut(p0, p1), false));
    return row;
}

const DatabaseSearch::Pages &Pages()
{
    static const DatabaseSearch::Pages pages = [] {
        DatabaseSearch::Pages p;
        p.rowsPerPage = 25;
        p.unit = QStringLiteral("monster(s)");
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

} // namespace MonsterDatabase
