#pragma once
// The search the database window's three pages share: fetch the first result page, tell a site
// that is down, a single match, no matches and a result list apart, then read the list page after
// page into rows. Each page kind (items, market prices, monsters) is a Pages record: its addresses,
// markers, row reader and texts; the driver is told once, here, and reports to a Listener (the
// window's lists and status label). The readers are pure: page text in, rows out.
//
// The fan site's addresses taken from pages go through SiteAddress, and picture cache names
// through PictureCacheName, before anything is opened, downloaded or written.

#include "core/MarkerScanner.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>
#include <functional>

namespace vb {
class Procedure;
}

namespace DatabaseSearch {

// One result: its fields in the order of the page's lists (the shown name first).
using Row = QStringList;

// One kind of result pages.
struct Pages {
    int rowsPerPage = 25;
    QString unit;          // "item(s)" or "monster(s)"
    QString listMarker;    // marks a result list page
    QString detailMarker;  // marks a single match's page, on the pages that have one
    QString noResults;     // the site's sentence for a search without results (lower case)
    bool messagesInStatus = false; // the site-down and no-matches texts also go into the status
    bool countByLeadingNumber = false; // the page count is read by its leading number (else whole)
    bool trimCountInStatus = true;

    // The address of result page n (from 1) for the search area's text and the trimmed search text.
    std::function<QUrl(int n, const QString &area, const QString &terms)> address;
    // The total as the page writes it, trimmed of blanks.
    std::function<QString(const MarkerScanner &page)> total;
    // The page count text after the page header's "of".
    std::function<QString(const MarkerScanner &page)> pageCountText;
    // Where the rows of a result page start.
    std::function<int(const MarkerScanner &page)> rowStart;
    // Up to count whole rows from start on; base is the fan site's address.
    std::function<QVector<Row>(const MarkerScanner &page, int start, int count, const QString &base)> rows;
    // The single match's fields; unset on pages without a single match's form.
    std::function<Row(const MarkerScanner &page, const QString &base)> single;
};

// The item and monster databases' pages: 25 rows a result page, the total after ">browsing " up
// to the list marker, the page count in the page header (" of "), the rows from that header's
// end; a reply without the list marker is the single match's page.
Pages BrowsingPages(const QString &unit, const QString &listMarker, const QString &detailMarker, const QString &noResults,
                    decltype(Pages::address) address, decltype(Pages::rows) rows, decltype(Pages::single) single);

// A row of `fields` empty fields.
Row EmptyRow(int fields);

// Markers the item and monster databases' pages share.
namespace Markers {
inline const QString Cell = QStringLiteral("<td class=\"tablebottom\">"); // 24 characters
inline const QString CellEnd = QStringLiteral("</td>");
inline const QString TagEnd = QStringLiteral("\">");
} // namespace Markers

// The address of the next link at or after from, up to the marker end that closes it, its escaped
// ampersands undone and made absolute (SiteAddress); startAt gets where the address starts, endAt
// where end stands.
QString ReadLink(MarkerSteps &page, int from, const QString &end, const QString &base, int &startAt, int &endAt);

// The top of a single match's page, read step by step: the name underlined after the detail
// marker, then the page's second picture (the first is the site's own).
struct DetailHead {
    QString name;
    QString picture;   // made absolute by SiteAddress
    int pictureStart = 0;
    int pictureEnd = 0;
};
DetailHead ReadDetailHead(MarkerSteps &page, const QString &detailMarker, const QString &base);
// The address of the page's first link to linkPage ("items.php?"), searched from the top, its
// escaped ampersands undone.
QString ReadDetailLink(MarkerSteps &page, const QString &linkPage, const QString &base);

// What the search tells the window.
class Listener {
public:
    virtual ~Listener() = default;
    virtual void Status(const QString &text) = 0;
    // A result row, appended to every list of the page.
    virtual void AddRow(const Row &row) = 0;
    // A message row (site down, no matches) in the result list only.
    virtual void AddMessage(const QString &text) = 0;
    // False once the window has been closed: the search stops.
    virtual bool StillLoaded() const = 0;
};

struct Search {
    QString area;   // the search area box's text
    QString terms;  // the search text as typed
    bool firstPageOnly = false;
};

enum class Outcome {
    Closed,      // the window was closed during the search
    SiteDown,    // the site-down row
    Single,      // the one match's detail page
    NoMatches,   // "No Matches Found."
    Listed,      // the result pages were read
    PageFailed,  // a later result page could not be read; the status says which
};

// Runs the search: the first status, the fetches, the rows and the final status. Failures are
// logged under proc's text.
Outcome Run(const Pages &pages, const Search &search, Listener &listener, vb::Procedure &proc);

// ---- The shared rules, for the window and the tests ----

inline const QString NoMatchesText = QStringLiteral("No Matches Found.");
// The fan site's name followed by " appears to be down.".
QString SiteDownNotice();
// A row of the result list that is a message, not a result.
bool IsMessageRow(const QString &text);

// The total read as one number wherever it is used: digit grouping accepted ("1,234" is 1234),
// other text by its leading number (0 when none), in which case numeric (when given) is false.
long long TotalNumber(const QString &total, bool *numeric = nullptr);
// The number of result pages from the page count text; at least 1, the page in hand. A count that
// is no number is logged under proc's text.
int PageCount(const Pages &pages, const QString &countText, const vb::Procedure &proc);

// The page count text of a result page: after ">page ", then after ofMarker (" of " on the item and
// monster pages, " of" on the market page; 4 added either way), up to "</td>".
QString PageCountText(const MarkerScanner &page, const QString &ofMarker);
// Where the item and monster pages' rows start: at that "</td>" of the page header.
int PageHeaderEnd(const MarkerScanner &page);

// An address taken from a page, made absolute against the fan site's address base; "" when the
// result is not an http or https address on the fan site's own host and port (so it is neither
// opened nor downloaded).
QString SiteAddress(const QString &base, const QString &text);
// True for an address on the fan site (as SiteAddress makes them).
bool IsSiteAddress(const QString &base, const QString &address);

// The cache file name of a picture address: its path's segments joined with "_", every character
// but letters, digits, ".", "-" and "_" made "_"; "" when the address has no such path or the name
// has no picture extension (so a cached file can never take the name of another kind of file).
QString PictureCacheName(const QString &address);
// A picture cache entry that is there to be read: a regular file that is not empty (not a link, a
// folder or a FIFO, whose open would wait for a writer for ever). Anything else counts as missing:
// it is fetched again, and never opened.
bool IsCachedFile(const QString &path);
// A file that may be handed to the picture viewer: a cached file with a picture extension and a
// picture inside.
bool IsPictureFile(const QString &path);

} // namespace DatabaseSearch
