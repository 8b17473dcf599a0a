/*
 * Lists paged search results from the current fan site and derives the addresses and cache names
 * of the pictures those results show. Run fetches page 1 and treats it as a single match, no
 * matches or the first page of a list. For a list it reads the total and page count, then fetches
 * each further page and passes its rows to the Listener, driven by the callbacks in a Pages
 * description such as the one BrowsingPages builds. After every event-loop wait or fetch, Run asks
 * the listener whether it is still loaded and stops if not. SiteAddress resolves the addresses
 * read from pages against the site's root and returns empty text for any address on another site.
 */
#include "core/DatabaseSearch.h"

#include "core/Hosts.h"
#include "core/mdlFunctions.h"
#include "platform/WebAddress.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace DatabaseSearch {

namespace {

// Totals and page counts beyond this are read as this (a page cannot list more).
constexpr double kMostCounted = 1e12;

// Non-positive and NaN values give 0; others are rounded half to even and capped, so 2.5 gives 2,
// 3.5 gives 4 and 5e13 gives 1e12.
long long wholeNumber(double value)
{
    if (!(value > 0)) // also NaN
        return 0;
    return static_cast<long long>(std::min(vb::RoundHalfEven(value), kMostCounted));
}

QString numberText(long long n) { return QString::number(n); }

} // namespace

// Builds the description of a "browsing N ... of M" result list with 25 rows per page, where the
// total is read from the header and the rows start after it.
Pages BrowsingPages(const QString &unit, const QString &listMarker, const QString &detailMarker, const QString &noResults,
                    decltype(Pages::address) address, decltype(Pages::rows) rows, decltype(Pages::single) single)
{
    Pages p;
    p.rowsPerPage = 25;
    p.unit = unit;
    p.listMarker = listMarker;
    p.detailMarker = detailMarker;
    p.noResults = noResults;
    p.address = std::move(address);
    p.total = [listMarker](const MarkerScanner &page) {
        // The +10 is the length of ">browsing ", so the cut starts right after it and ends where
        // the list marker begins; the result is trimmed.
        const int from = page.find(1, QStringLiteral(">browsing ")) + 10;
        return vb::Trim(page.cut(from, page.find(1, listMarker)));
    };
    p.pageCountText = [](const MarkerScanner &page) { return PageCountText(page, QStringLiteral(" of ")); };
    p.rowStart = &PageHeaderEnd;
    p.rows = std::move(rows);
    p.single = std::move(single);
    return p;
}

Row EmptyRow(int fields)
{
    Row row;
    row.reserve(fields);
    for (int i = 0; i < fields; ++i)
        row.append(QString());
    return row;
}

// Each length argument equals its marker's length, as the "// 10" beside the picture marker shows,
// so each cut starts just past its marker. The name lies between "<u>" and "</u>" after the detail
// marker.
DetailHead ReadDetailHead(MarkerSteps &p, const QString &detailMarker, const QString &base)
{
    DetailHead head;
    int p0 = p.find(1, detailMarker, int(detailMarker.size()));
    int p1 = p.find(p0, QStringLiteral("<u>"), 3);
    const int p2 = p.find(p1, QStringLiteral("</u>"));
    head.name = p.cut(p1, p2);
    const QString picture = QStringLiteral("<img src=\""); // 10
    p0 = p.find(p1, picture, 10);
    // The first picture after the name is skipped: the head's picture is the second one, and its
    // text position is kept for the caller.
    p0 = p.find(p0, picture, 10);
    p1 = p.find(p0, QStringLiteral("\" "));
    head.picture = SiteAddress(base, p.cut(p0, p1));
    head.pictureStart = p0;
    head.pictureEnd = p1;
    return head;
}

// Reads the href that follows `from` up to `end` and strips its &amp; entities before resolving it
// on the site; startAt and endAt return the cut's bounds so the caller can read on from there.
QString ReadLink(MarkerSteps &p, int from, const QString &end, const QString &base, int &startAt, int &endAt)
{
    startAt = p.find(from, QStringLiteral("<a href=\""), 9);
    endAt = p.find(startAt, end);
    return SiteAddress(base, mdlFunctions::StripAMP(p.cut(startAt, endAt), false));
}

QString ReadDetailLink(MarkerSteps &p, const QString &linkPage, const QString &base)
{
    // Nothing added: the address starts with the page's name.
    const int p0 = p.find(1, linkPage);
    const int p1 = p.find(p0, QStringLiteral("\" "));
    return SiteAddress(base, mdlFunctions::StripAMP(p.cut(p0, p1), false));
}

QString SiteDownNotice() { return Hosts::current().fansitename + QStringLiteral(" appears to be down."); }

// A row is a message rather than a result when its text holds the no-matches or site-down text,
// compared in lower case.
bool IsMessageRow(const QString &text)
{
    const QString row = vb::LCaseAscii(text);
    return row.contains(vb::LCaseAscii(NoMatchesText)) || row.contains(vb::LCaseAscii(SiteDownNotice()));
}

// Text that is wholly a number is converted as is; otherwise its leading number is read, so "12
// items" gives 12 and numeric is false.
long long TotalNumber(const QString &total, bool *numeric)
{
    const bool isNumber = vb::IsNumeric(total);
    if (numeric)
        *numeric = isNumber;
    return wholeNumber(isNumber ? vb::CDbl(total) : vb::Val(total));
}

// The count is forced into 1 to 1000000, so a count text of "0" gives 1 and "3.5" gives 4. When
// the count comes from a leading number, text without one gives 1.
int PageCount(const Pages &pages, const QString &countText, const vb::Procedure &proc)
{
    double count = 1;
    if (pages.countByLeadingNumber)
        count = vb::Val(countText);
    else if (vb::IsNumeric(countText))
        count = vb::CDbl(countText);
    else
        proc.fail(QString::fromLatin1(vb::kTypeMismatch));
    return int(std::clamp<long long>(wholeNumber(count), 1, 1000000));
}

QString PageCountText(const MarkerScanner &page, const QString &ofMarker)
{
    // A missing marker counts as found at 0, as the page header has always been read.
    const int p0 = page.find(1, QStringLiteral(">page ")) + 6;
    // The fixed +4 skips the four characters of " of ", so for ">page 2 of 7</td>" the cut is "7".
    const int p1 = page.find(p0, ofMarker) + 4;
    const int p2 = page.find(p1, QStringLiteral("</td>"));
    return page.cut(p1, p2);
}

// The rows start at the "</td>" that closes the "page X of Y" header cell.
int PageHeaderEnd(const MarkerScanner &page)
{
    const int p0 = page.find(1, QStringLiteral(">page ")) + 6;
    const int p1 = page.find(p0, QStringLiteral(" of ")) + 4;
    return page.find(p1, QStringLiteral("</td>"));
}

Outcome Run(const Pages &pages, const Search &search, Listener &listener, vb::Procedure &proc)
{
    const QString base = Hosts::current().fansite;
    const QString terms = vb::Trim(search.terms);
    auto message = [&](const QString &text) {
        listener.AddMessage(text);
        if (pages.messagesInStatus)
            listener.Status(text);
    };
    auto fetch = [&](int n) {
        QString reply;
        proc.step([&] { reply = mdlFunctions::GetHTMLFromURL(pages.address(n, search.area, terms)); });
        return reply;
    };

    // The status is shown and events are served before the first fetch, so the window updates
    // while the wait runs.
    listener.Status(QStringLiteral("Downloading page 1 of ?..."));
    vb::serveEventLoop();
    if (!listener.StillLoaded())
        return Outcome::Closed;

    QString reply = fetch(1);
    if (!listener.StillLoaded())
        return Outcome::Closed;
    if (mdlFunctions::PageNotFound(reply)) {
        message(SiteDownNotice());
        return Outcome::SiteDown;
    }
    MarkerScanner page(reply);

    // A reply without the list marker is the page of the only match, when it is that kind of page.
    if (pages.single && page.find(1, pages.listMarker) == 0) {
        if (page.find(1, pages.detailMarker) == 0) {
            message(SiteDownNotice());
            return Outcome::SiteDown;
        }
        Row row;
        proc.step([&] { row = pages.single(page, base); });
        listener.AddRow(row);
        listener.Status(QStringLiteral("Browsing 1 ") + pages.unit + QLatin1Char('.'));
        return Outcome::Single;
    }

    QString totalText;
    proc.step([&] { totalText = pages.total(page); });
    bool numeric = false;
    const long long total = TotalNumber(totalText, &numeric);
    // A total text without a number reads as 0 and ends here as no matches, before the
    // type-mismatch check below.
    if ((!pages.noResults.isEmpty() && page.find(1, pages.noResults) > 0) || total == 0) {
        message(NoMatchesText);
        return Outcome::NoMatches;
    }
    if (!numeric)
        proc.fail(QString::fromLatin1(vb::kTypeMismatch));

    QString countText;
    proc.step([&] { countText = pages.pageCountText(page); });
    const int count = PageCount(pages, countText, proc);
    const QString countShown = pages.trimCountInStatus ? vb::Trim(countText) : countText;

    long long listed = 0;
    // Page 1 was already fetched above, so only pages from 2 on are fetched inside the loop.
    for (int n = 1; n <= count; ++n) {
        listener.Status(QStringLiteral("Downloading page ") + numberText(n) + QStringLiteral(" of ") + countShown + QStringLiteral("..."));
        if (n > 1) {
            vb::serveEventLoop();
            if (!listener.StillLoaded())
                return Outcome::Closed;
            reply = fetch(n);
            if (!listener.StillLoaded())
                return Outcome::Closed;
            MarkerScanner next(reply);
            // Every page is checked: a page that is not a result list is not read as one.
            if (mdlFunctions::PageNotFound(reply) || next.find(1, pages.listMarker) == 0) {
                listener.Status(QStringLiteral("Page ") + numberText(n) + QStringLiteral(" of ") + countShown +
                                QStringLiteral(" could not be read."));
                return Outcome::PageFailed;
            }
            page = std::move(next);
        }
        // The rows of this page: the page's size, and no more than the total still to list.
        const int wanted = int(std::min<long long>(pages.rowsPerPage, total - listed));
        QVector<Row> rows;
        proc.step([&] { rows = pages.rows(page, pages.rowStart(page), wanted, base); });
        for (const Row &row : rows) {
            listener.AddRow(row);
            ++listed;
            vb::serveEventLoopPaced();
            if (!listener.StillLoaded())
                return Outcome::Closed;
        }
        // The first page only, every row of the total listed, or a page without rows: done.
        if (search.firstPageOnly || listed >= total || rows.isEmpty())
            break;
        vb::serveEventLoop();
        if (!listener.StillLoaded())
            return Outcome::Closed;
    }

    // The status uses the total text as the page showed it, so it reads "Browsing 25 of 60 ..."
    // when only the first page was wanted.
    if (search.firstPageOnly && total > pages.rowsPerPage)
        listener.Status(QStringLiteral("Browsing ") + numberText(pages.rowsPerPage) + QStringLiteral(" of ") + totalText + QLatin1Char(' ') +
                        pages.unit + QLatin1Char('.'));
    else
        listener.Status(QStringLiteral("Browsing ") + totalText + QLatin1Char(' ') + pages.unit + QLatin1Char('.'));
    return Outcome::Listed;
}

// ---- Addresses and the picture cache ----

namespace {

QUrl siteRoot(const QString &base)
{
    QString root = base;
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return QUrl(root + QLatin1Char('/'));
}

// With the scheme's default port filled in, an address with an explicit :80 or :443 equals the
// same address without a port.
int portOf(const QUrl &url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); }

// Only web addresses without user information, with the same host in any case and on the same
// port, count as the site.
bool isSiteUrl(const QUrl &site, const QUrl &url)
{
    return platform::isWebAddress(url) && url.userInfo().isEmpty() && url.host().compare(site.host(), Qt::CaseInsensitive) == 0 &&
           portOf(url) == portOf(site);
}

bool hasPictureExtension(const QString &name)
{
    const QString suffix = vb::LCaseAscii(name.section(QLatin1Char('.'), -1));
    // The dot check is needed because section() returns the whole name when there is no dot, so a
    // bare "gif" would match otherwise.
    return name.contains(QLatin1Char('.')) &&
           (suffix == QLatin1String("gif") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ||
            suffix == QLatin1String("png") || suffix == QLatin1String("bmp"));
}

bool isCacheNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' || u == '-' || u == '_';
}

// Longer names are cut from the front, keeping the picture's own name and extension.
constexpr int kLongestCacheName = 200;

// The fan site's root address, worked out once for each base address in turn.
struct SiteRoot {
    QString base;
    QUrl url;
    QString prefix; // the root's address without its final "/", when the root is a web address
};

const SiteRoot &siteRootOf(const QString &base)
{
    // This is a single-entry cache; it starts with the base "\n" so that the first real base
    // differs from it and fills the entry.
    static SiteRoot root{QStringLiteral("\n"), {}, {}};
    if (root.base != base) {
        root.base = base;
        root.url = siteRoot(base);
        root.prefix = isSiteUrl(root.url, root.url) ? root.url.toString(QUrl::FullyEncoded).chopped(1) : QString();
    }
    return root;
}

// A path from the site's root ("/a/b.php?c=d&e") that reads the same resolved and encoded: one
// leading "/", no dot segments, only characters an address keeps as they stand.
bool isPlainRootPath(const QString &text)
{
    // Text starting with "//" would name a host, so only single-slash paths qualify; '%' and '#'
    // are not in the kept set, so encoded or fragment text takes the full parse.
    if (text.isEmpty() || text[0] != QLatin1Char('/') || text.startsWith(QLatin1String("//")))
        return false;
    static const QByteArray kept = "-._~/?&=;:@+,!$'()*";
    qsizetype query = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c < 128 && kept.contains(char(c)));
        if (!plain)
            return false;
        if (c == '?' && query == text.size())
            query = i;
    }
    const QStringView path = QStringView(text).left(query);
    // Dot segments are looked for only before the '?', so "/a/../b" is refused while
    // "/a/b.php?x=/../" is accepted.
    return !path.contains(u"/./") && !path.contains(u"/../") && !path.endsWith(u"/.") && !path.endsWith(u"/..");
}

} // namespace

QString SiteAddress(const QString &base, const QString &text)
{
    const SiteRoot &root = siteRootOf(base);
    // Most addresses on the site's pages are plain paths from its root: no parsing needed.
    if (!root.prefix.isEmpty() && isPlainRootPath(text))
        return root.prefix + text;
    const QUrl address = root.url.resolved(QUrl(text));
    // Other text is resolved against the root, and any result that lands on another site becomes
    // empty text.
    return isSiteUrl(root.url, address) ? address.toString(QUrl::FullyEncoded) : QString();
}

// The address is parsed in strict mode, and the root is worked out again rather than taken from
// the cache.
bool IsSiteAddress(const QString &base, const QString &address) { return isSiteUrl(siteRoot(base), QUrl(address, QUrl::StrictMode)); }

QString PictureCacheName(const QString &address)
{
    const QUrl url(address);
    if (!url.isValid())
        return QString();
    QString name;
    for (const QString &segment : url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!name.isEmpty())
            name += QLatin1Char('_');
        for (const QChar c : segment)
            name += isCacheNameChar(c) ? c : QLatin1Char('_');
    }
    if (name.size() > kLongestCacheName)
        name = name.right(kLongestCacheName);
    // Names that are empty, "." or "..", or that lack a picture extension, give no name.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || !hasPictureExtension(name))
        return QString();
    return name;
}

// Only a regular, non-empty file that is not a symbolic link counts as cached.
bool IsCachedFile(const QString &path)
{
    const QFileInfo entry(path);
    return !entry.isSymLink() && entry.isFile() && entry.size() > 0;
}

// The format is decided from the file's content, so a file that has a picture's name but does not
// decode is refused.
bool IsPictureFile(const QString &path)
{
    if (!hasPictureExtension(path) || !IsCachedFile(path))
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return !reader.read().isNull();
}

} // namespace DatabaseSearch
