#pragma once
// The fan site's database pages as the site lays them out, for the readers' tests, the database
// window's tests and the benchmarks: item and monster result lists and detail pages, and the
// price guide's market result pages.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace fixture {

// The path and query of an address, as a request carries it.
inline QByteArray targetOf(const QUrl &url) { return url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority); }

inline QByteArray num(long long n) { return QByteArray::number(n); }

// A one-pixel red GIF picture.
inline QByteArray tinyGif()
{
    static const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0x21, 0xF9, 4, 1, 0, 0, 0, 0,
                                          0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

// ---- Item database ----

// One result row: picture, linked name, members, tradeable, quest.
inline QByteArray itemRow(long long id, const QByteArray &name, const QByteArray &link = {}, const QByteArray &picture = {})
{
    const QByteArray href = link.isEmpty() ? "/items.php?id=" + num(id) : link;
    const QByteArray src = picture.isEmpty() ? "/img/items/" + num(id) + ".gif" : picture;
    return "<tr><td class=\"tablebottom\"><img src=\"" + src + "\" alt=\"" + name + "\"></td>"
           "<td class=\"tablebottom\"><a href=\"" + href + "\">" + name + "</a></td>"
           "<td class=\"tablebottom\">" + (id % 2 ? "Yes" : "No") + "</td>"
           "<td class=\"tablebottom\">" + (id % 3 ? "Yes" : "No") + "</td>"
           "<td class=\"tablebottom\">Quest " + num(id) + "</td></tr>\n";
}

// A result page: the page header, the total, then the rows.
inline QByteArray itemListPage(const QByteArray &total, int page, int pages, const QByteArray &rows)
{
    return "<html><body><a href=\"/items.php\">Item Database Beta</a>\n<table><tr><td class=\"pages\">Page " + num(page) + " of " + num(pages) +
           "</td><td>Browsing " + total + " items(s)</td></tr>\n" + rows + "</table></body></html>";
}

// Rows first..last named "Item n".
inline QByteArray itemRows(int first, int last)
{
    QByteArray rows;
    for (int i = first; i <= last; ++i)
        rows += itemRow(i, "Item " + num(i));
    return rows;
}

// The page of a single item, behind a navigation link and a logo.
inline QByteArray itemDetailPage(const QByteArray &name = "Rune Axe")
{
    return "<html><body><a href=\"/index.php\">Home</a> <a href=\"/items.php\">Item Database Beta</a>\n"
           "<h1><u>" + name + "</u></h1><img src=\"/img/logo.gif\" alt=\"logo\"> <img src=\"/img/items/rune_axe.gif\" alt=\"" + name + "\">\n"
           "<table><tr><td>Members:</td><td>No</td></tr><tr><td>Tradable:</td><td>Yes</td></tr>"
           "<tr><td>Quest:</td><td>Dragon Slayer</td></tr></table>\n"
           "<a href=\"items.php?id=12&amp;view=full&amp;lang=en\" class=\"more\">More</a></body></html>";
}

// ---- Monster database ----

// A monster with a picture: the styled cell carries it and the link; then the name cell (passed
// over), members, combat, hitpoints, location.
inline QByteArray monsterPictureRow(long long id, const QByteArray &name, const QByteArray &picture = {})
{
    const QByteArray src = picture.isEmpty() ? "/img/npcimg/" + num(id) + ".gif" : picture;
    return "<tr><td class=\"tablebottom\" style=\"background: url('" + src + "'); width: 50px\" title=\"" + name + "\">"
           "<a href=\"/monsters.php?id=" + num(id) + "\"><img src=\"/img/blank.gif\" alt=\"\"></a></td>"
           "<td class=\"tablebottom\">" + name + "</td><td class=\"tablebottom\">Yes</td><td class=\"tablebottom\">" + num(id) +
           "</td><td class=\"tablebottom\">" + num(id * 10) + "</td><td class=\"tablebottom\">Cave " + num(id) + "</td></tr>\n";
}

// A monster without a picture: the site's no-picture image, then the linked name, members,
// combat, hitpoints, location.
inline QByteArray monsterNoPictureRow(long long id, const QByteArray &name)
{
    return "<tr><td class=\"tablebottom\"><a href=\"/monsters.php?id=" + num(id) + "\"><img src=\"/img/npcimg/nopic.gif\" alt=\"\"></a></td>"
           "<td class=\"tablebottom\"><a href=\"/monsters.php?id=" + num(id) + "&amp;view=1\">" + name + "</a></td>"
           "<td class=\"tablebottom\">No</td><td class=\"tablebottom\">" + num(id) + "</td><td class=\"tablebottom\">" + num(id * 10) +
           "</td><td class=\"tablebottom\">Field " + num(id) + "</td></tr>\n";
}

inline QByteArray monsterListPage(const QByteArray &total, int page, int pages, const QByteArray &rows)
{
    return "<html><body><a href=\"/monsters.php\">Monster Database Beta</a>\n<table><tr><td class=\"pages\">Page " + num(page) + " of " +
           num(pages) + "</td><td>Browsing " + total + " monsters(s)</td></tr>\n" + rows + "</table></body></html>";
}

// Rows first..last named "Monster n", every third without a picture.
inline QByteArray monsterRows(int first, int last)
{
    QByteArray rows;
    for (int i = first; i <= last; ++i)
        rows += i % 3 ? monsterPictureRow(i, "Monster " + num(i)) : monsterNoPictureRow(i, "Monster " + num(i));
    return rows;
}

inline QByteArray monsterDetailPage(const QByteArray &name = "Goblin")
{
    return "<html><body><a href=\"/monsters.php\">Monster Database Beta</a>\n<h1><u>" + name + "</u></h1>"
           "<img src=\"/img/logo.gif\" alt=\"logo\"> <img src=\"/img/npcimg/12.gif\" alt=\"" + name + "\">\n"
           "<table><tr><td>Combat:</td><td><span class=\"lvl\">2</span></td></tr><tr><td>Hitpoints:</td><td>5</td></tr>"
           "<tr><td>Members:</td><td>No</td></tr><tr><td>Where Found:</td><td>Lumbridge</td></tr></table>\n"
           "<a href=\"monsters.php?id=12&amp;view=full\" class=\"more\">More</a></body></html>";
}

// ---- Price guide (market page) ----

enum class Change { Up, Down, None };

// Eight cells: members icon, item link, name, price change, graph link, price, report link,
// category link.
inline QByteArray marketRow(long long id, const QByteArray &name, bool members = true, Change change = Change::Up,
                            const QByteArray &category = "Armour &amp; Weapons")
{
    const QByteArray changeCell = change == Change::Up     ? "<td class=\"c\"><img src=\"/img/p_u.gif\" title=\"[Up; by " + num(id) + "]\"></td>"
                                  : change == Change::Down ? "<td class=\"c\"><img src=\"/img/p_d.gif\" title=\"[Down; by " + num(id) + "]\"></td>"
                                                           : QByteArray("<td class=\"c\">&nbsp;</td>");
    return "<tr><td>" + QByteArray(members ? "<img src=\"/img/member.gif\" alt=\"M\">" : "&nbsp;") + "</td>"
           "<td><a href=\"/priceguide.php?report=" + num(id) + "&amp;show=1\" title=\"" + name + "\">i</a></td>"
           "<td>" + name + "</td>" + changeCell +
           "<td><a href=\"/graph.php?id=" + num(id) + "\" target=\"_blank\">Graph</a></td>"
           "<td>" + num(id) + ",000 gp</td>"
           "<td class=\"r\"><a href=\"/report.php?id=" + num(id) + "&amp;y=2\" target=\"_blank\">Report</a></td>"
           "<td><a href=\"/priceguide.php?cat=4\">" + category + "</a></td></tr>\n";
}

inline QByteArray marketRows(int first, int last)
{
    QByteArray rows;
    for (int i = first; i <= last; ++i)
        rows += marketRow(i, "Market Item " + num(i), i % 2, i % 3 == 0 ? Change::None : i % 3 == 1 ? Change::Up : Change::Down);
    return rows;
}

inline QByteArray marketPage(const QByteArray &total, int page, int pages, int first, int last, const QByteArray &rows = {})
{
    return "<html><body><p>Viewing " + num(first) + " - " + num(last) + " of " + total + " Results</p>\n<table><tr><td>Page " + num(page) +
           " of " + num(pages) + "</td></tr></table>\n<!-- Search Results: Start --><table>\n" +
           (rows.isEmpty() ? marketRows(first, last) : rows) + "</table></body></html>";
}

} // namespace fixture
