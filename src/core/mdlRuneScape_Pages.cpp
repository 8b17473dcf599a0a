// Readers of the game operator's live world list and front page. Each value is cut from the page
// as received (letter case matters) between fixed markers; a search or cut that fails is logged
// and leaves the position or value it was to set as it was.

#include "core/Hosts.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "platform/MessageBoxes.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"

#include <QHash>
#include <cmath>

namespace mdlRuneScape {

using vb::InStr;
using vb::Mid;

namespace {

const QString kQuoteComma = QStringLiteral("\",");
const QString kCommaQuote = QStringLiteral(",\"");
const QString kUnavailable = QStringLiteral("Unavailable");

// Where each world's entry starts in the world list searched last: the first "e(" followed by
// the world's number and a comma. A window reads every world of one page, so the page is scanned
// once instead of once per world. The copy of the page keeps the check sound: a caller that
// changes its page in place gets a buffer of its own.
struct EntryIndex {
    QString page;
    QHash<int32_t, int> firstEntry;
};

void indexEntries(EntryIndex &index, const QString &page)
{
    index.page = page;
    index.firstEntry.clear();
    const QStringView text(page);
    const qsizetype n = text.size();
    // Every "e(" of the page, found by its bracket (a search for one character runs at memory speed).
    for (qsizetype bracket = text.indexOf(u'(', 1); bracket >= 0; bracket = text.indexOf(u'(', bracket + 1)) {
        if (text[bracket - 1] != u'e')
            continue;
        const qsizetype at = bracket - 1;
        qsizetype end = at + 2;
        int64_t number = 0;
        while (end < n && end - at - 2 < 10 && text[end] >= u'0' && text[end] <= u'9')
            number = number * 10 + (text[end++].unicode() - u'0');
        const qsizetype digits = end - at - 2;
        // Only the world's own decimal text matches: no leading zero, no longer number.
        const bool canonical = digits > 0 && !(digits > 1 && text[at + 2] == u'0') && number <= INT32_MAX;
        if (canonical && end < n && text[end] == u',' && !index.firstEntry.contains(int32_t(number)))
            index.firstEntry.insert(int32_t(number), int(at + 1));
    }
}

// The 1-based position of "e(" & world & "," in the page; 0 when the world is not listed.
int entryStart(int32_t world, const QString &page)
{
    if (world < 0)
        return InStr(1, page, QStringLiteral("e(") + QString::number(world) + QLatin1Char(','));
    static EntryIndex index;
    if (index.page.constData() != page.constData() || index.page.size() != page.size())
        indexEntries(index, page);
    return index.firstEntry.value(world, 0);
}

// A number written with the locale's digit grouping and no decimals; halves round away from zero.
QString groupedWhole(double value)
{
    if (!(std::fabs(value) < 9.0e18))
        vb::raise(vb::kOverflow);
    return vb::GroupedNumber(std::llround(value));
}

// A server prefix becomes the first label of the world server's host name, so only a plain
// label of the table's form is taken from a page: lower-case letters, then one or two digits.
bool isServerPrefix(const QString &text)
{
    qsizetype letters = 0;
    while (letters < text.size() && text[letters] >= u'a' && text[letters] <= u'z')
        ++letters;
    const qsizetype digits = text.size() - letters;
    if (letters == 0 || digits < 1 || digits > 2)
        return false;
    for (qsizetype i = letters; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

Hosts::Query worldListQuery(const QString &code)
{
    return {{QStringLiteral("lores.x"), QStringLiteral("1")}, {QStringLiteral("plugin"), QStringLiteral("0")}, {QStringLiteral("order"), code}};
}

} // namespace

QUrl SortedWorldListAddress(const QString &code)
{
    return Hosts::url(Hosts::current().gameweb, QStringLiteral("/slj.ws"), worldListQuery(code));
}

bool IsGermanWorld(int32_t world) { return world == 122 || world == 139 || world == 140; }

QUrl WorldListAddress(int32_t world)
{
    const QString order = QString::fromLatin1(WorldListOrder);
    if (IsGermanWorld(world))
        return Hosts::url(Hosts::current().gameweb, QStringLiteral("/lang/de/slj.ws"), worldListQuery(order));
    return SortedWorldListAddress(order);
}

QUrl FrontPageAddress() { return Hosts::url(Hosts::current().gameweb, QStringLiteral("/title.ws")); }

int32_t GetWorld(const QString &code)
{
    vb::serveEventLoop();
    return WorldOfSortedList(code, mdlFunctions::GetHTMLFromURL(SortedWorldListAddress(code)));
}

int32_t WorldOfSortedList(const QString &code, const QString &page)
{
    vb::Procedure proc("mdlRuneScape.GetWorld", code);
    if (page.isEmpty())
        return 0;
    const QString marker = QStringLiteral(" e(");
    int p0 = 0, p1 = 0, p2 = 0;
    QString s;
    int32_t result = 0;
    proc.step([&] { p0 = InStr(1, page, marker) + 3; });
    proc.step([&] { p1 = InStr(p0, page, marker) + 3; });
    proc.step([&] { p2 = InStr(p1, page, QStringLiteral(",")); });
    proc.step([&] { s = Mid(page, p1, p2 - p1); });
    proc.step([&] { result = vb::IsNumeric(s) ? vb::CLng(s) : 0; });
    return result;
}

QString LivePrefix(int32_t world, const QString &page)
{
    vb::Procedure proc("mdlRuneScape.LiveSwitch", world);
    const int q = entryStart(world, page);
    if (q == 0)
        return QString();
    int p0 = 0, p1 = 0, p2 = 0, p3 = 0;
    QString result;
    proc.step([&] { p0 = q + 6; });
    proc.step([&] { p1 = InStr(p0, page, kQuoteComma) + 2; });
    proc.step([&] { p2 = InStr(p1, page, kCommaQuote) + 2; });
    proc.step([&] { p3 = InStr(p2, page, kQuoteComma); });
    proc.step([&] { result = Mid(page, p2, p3 - p2); });
    return isServerPrefix(result) ? result : QString();
}

QString LiveSwitch(int32_t world)
{
    const QString live = LivePrefix(world, mdlFunctions::GetHTMLFromURL(WorldListAddress(world)));
    if (!live.isEmpty())
        return live;
    platform::msgBox(QStringLiteral("An error has occurred while retrieving the world prefix.\r\n"
                                    "Will now attempt to grab the prefix from the pre-defined world prefixes."),
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Live Switch Error"));
    QString result;
    vb::Procedure proc("mdlRuneScape.LiveSwitch", world);
    proc.step([&] {
        if (world < 0 || world > kMaxWorld)
            vb::raise(vb::kSubscriptOutOfRange);
        result = Worlds[world].Prefix;
    });
    return result;
}

QString ServerPlayers(int32_t world, const QString &page)
{
    vb::Procedure proc("mdlRuneScape.ServerPlayers", world);
    const int p0 = entryStart(world, page);
    if (p0 == 0)
        return kUnavailable;
    int p1 = 0, p2 = 0;
    QString result;
    proc.step([&] { p1 = InStr(p0, page, kQuoteComma) + 2; });
    proc.step([&] { p2 = InStr(p1, page, kQuoteComma) + 2; });
    proc.step([&] { result = groupedWhole(vb::Val(Mid(page, p2, 4))); });
    return result;
}

QString ServerAct(int32_t world, const QString &page)
{
    vb::Procedure proc("mdlRuneScape.ServerAct", world);
    const int p0 = entryStart(world, page);
    if (p0 == 0)
        return kUnavailable;
    int p1 = 0, p2 = 0;
    QString result;
    proc.step([&] { p1 = InStr(p0, page, kCommaQuote) + 2; });
    proc.step([&] { p2 = InStr(p1, page, kQuoteComma); });
    proc.step([&] { result = Mid(page, p1, p2 - p1); });
    if (vb::Trim(result) == QLatin1String("-"))
        result = QStringLiteral("None Set");
    return result;
}

QString GlobalPlayers() { return GlobalPlayersOf(mdlFunctions::GetHTMLFromURL(FrontPageAddress())); }

QString GlobalPlayersOf(const QString &page)
{
    vb::Procedure proc("mdlRuneScape.GlobalPlayers");
    int p0 = 0, p1 = 0;
    QString s;
    QString result;
    proc.step([&] { p0 = InStr(1, page, QStringLiteral("currently ")) + 10; });
    proc.step([&] { p1 = InStr(p0, page, QStringLiteral(" people")); });
    proc.step([&] { s = Mid(page, p0, p1 - p0); });
    proc.step([&] { result = vb::IsNumeric(s) ? groupedWhole(vb::CDbl(s)) : kUnavailable; });
    return result;
}

void FetchNews()
{
    const QUrl address = FrontPageAddress();
    ReadNews(mdlFunctions::GetHTMLFromURL(address), address);
}

void ReadNews(const QString &page, const QUrl &address)
{
    vb::Procedure proc("mdlRuneScape.FetchNews");
    // An unreachable or foreign page fails one search after the other for the same reason: one line.
    proc.logEachFailureOnce();
    int p0 = 0, L1 = 0, p2 = 0, p3 = 0, L4 = 0, p5 = 0, L6 = 0;
    proc.step([&] { p0 = InStr(1, page, QStringLiteral("newsdate")) + 10; });
    proc.step([&] { L1 = InStr(p0, page, QStringLiteral("</span>")) - p0; });
    proc.step([&] { NewsDate = Mid(page, p0, L1); });
    proc.step([&] { p2 = InStr(p0 + L1, page, QStringLiteral("</dt>")) - 7; });
    proc.step([&] { NewsTitle = Mid(page, p0 + L1 + 7, p2 - (p0 + L1)); });
    proc.step([&] { p3 = InStr(p2, page, QStringLiteral("top;\">")) + 6; });
    proc.step([&] { L4 = InStr(p3, page, QStringLiteral("</td>")) - p3; });
    proc.step([&] { NewsText = Mid(page, p3, L4); });
    proc.step([&] { p5 = InStr(p3, page, QStringLiteral("href=\"")) + 6; });
    proc.step([&] { L6 = InStr(p5, page, QStringLiteral("\">")) - p5; });
    proc.step([&] {
        const QString link = Mid(page, p5, L6);
        const QUrl url(link);
        // The link is opened later as a web address: a relative one is taken from the front page.
        NewsLink = !link.isEmpty() && url.isRelative() ? address.resolved(url).toString(QUrl::FullyEncoded) : link;
    });
}

} // namespace mdlRuneScape
