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

#include <QRegularExpression>
#include <cmath>

namespace mdlRuneScape {

using vb::InStr;
using vb::Mid;

namespace {

const QString kQuote = QStringLiteral("\"");
const QString kUnavailable = QStringLiteral("Unavailable");

bool isGermanWorld(int32_t world) { return world == 122 || world == 139 || world == 140; }

// The start of a world's entry in a world list: "e(" & world & ",".
QString entryMarker(int32_t world) { return QStringLiteral("e(") + QString::number(world) + QLatin1Char(','); }

// A number written with the locale's digit grouping and no decimals; halves round away from zero.
QString groupedWhole(double value)
{
    if (!(std::fabs(value) < 9.0e18))
        vb::raise(vb::kOverflow);
    return vb::GroupedNumber(std::llround(value));
}

// A server prefix becomes the first label of the world server's host name, so only a plain
// label of the table's form is taken from a page.
bool isServerPrefix(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^[a-z]+[0-9]{1,2}$"));
    return form.match(text).hasMatch();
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

QUrl WorldListAddress(int32_t world)
{
    const QString order = QString::fromLatin1(WorldListOrder);
    if (isGermanWorld(world))
        return Hosts::url(Hosts::current().gameweb, QStringLiteral("/lang/de/slj.ws"), worldListQuery(order));
    return SortedWorldListAddress(order);
}

QUrl FrontPageAddress() { return Hosts::url(Hosts::current().gameweb, QStringLiteral("/title.ws")); }

int32_t GetWorld(const QString &code)
{
    vb::Procedure proc("mdlRuneScape.GetWorld", code);
    vb::serveEventLoop();
    const QString page = mdlFunctions::GetHTMLFromURL(SortedWorldListAddress(code));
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

QString LiveSwitch(int32_t world)
{
    vb::Procedure proc("mdlRuneScape.LiveSwitch", world);
    const QString page = mdlFunctions::GetHTMLFromURL(WorldListAddress(world));
    QString result;
    int q = 0;
    proc.step([&] { q = InStr(1, page, entryMarker(world)); });
    if (q != 0) {
        int p0 = 0, p1 = 0, p2 = 0, p3 = 0;
        proc.step([&] { p0 = q + 6; });
        proc.step([&] { p1 = InStr(p0, page, kQuote + QLatin1Char(',')) + 2; });
        proc.step([&] { p2 = InStr(p1, page, QLatin1Char(',') + kQuote) + 2; });
        proc.step([&] { p3 = InStr(p2, page, kQuote + QLatin1Char(',')); });
        proc.step([&] { result = Mid(page, p2, p3 - p2); });
        if (isServerPrefix(result))
            return result;
    }
    platform::msgBox(QStringLiteral("An error has occurred while retrieving the world prefix.\r\n"
                                    "Will now attempt to grab the prefix from the pre-defined world prefixes."),
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Live Switch Error"));
    result.clear();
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
    const int p0 = InStr(1, page, entryMarker(world));
    if (p0 == 0)
        return kUnavailable;
    const QString quoteComma = kQuote + QLatin1Char(',');
    int p1 = 0, p2 = 0;
    QString result;
    proc.step([&] { p1 = InStr(p0, page, quoteComma) + 2; });
    proc.step([&] { p2 = InStr(p1, page, quoteComma) + 2; });
    proc.step([&] { result = groupedWhole(vb::Val(Mid(page, p2, 4))); });
    return result;
}

QString ServerAct(int32_t world, const QString &page)
{
    vb::Procedure proc("mdlRuneScape.ServerAct", world);
    const int p0 = InStr(1, page, entryMarker(world));
    if (p0 == 0)
        return kUnavailable;
    int p1 = 0, p2 = 0;
    QString result;
    proc.step([&] { p1 = InStr(p0, page, QLatin1Char(',') + kQuote) + 2; });
    proc.step([&] { p2 = InStr(p1, page, kQuote + QLatin1Char(',')); });
    proc.step([&] { result = Mid(page, p1, p2 - p1); });
    if (vb::Trim(result) == QLatin1String("-"))
        result = QStringLiteral("None Set");
    return result;
}

QString GlobalPlayers()
{
    vb::Procedure proc("mdlRuneScape.GlobalPlayers");
    const QString page = mdlFunctions::GetHTMLFromURL(FrontPageAddress());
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
    vb::Procedure proc("mdlRuneScape.FetchNews");
    const QUrl address = FrontPageAddress();
    const QString page = mdlFunctions::GetHTMLFromURL(address);
    int p0 = 0, L1 = 0, p2 = 0, p3 = 0, L4 = 0, p5 = 0, L6 = 0;
    proc.step([&] { p0 = InStr(1, page, QStringLiteral("newsdate")) + 10; });
    proc.step([&] { L1 = InStr(p0, page, QStringLiteral("</span>")) - p0; });
    proc.step([&] { NewsDate = Mid(page, p0, L1); });
    proc.step([&] { p2 = InStr(p0 + L1, page, QStringLiteral("</dt>")) - 7; });
    proc.step([&] { NewsTitle = Mid(page, p0 + L1 + 7, p2 - (p0 + L1)); });
    proc.step([&] { p3 = InStr(p2, page, QStringLiteral("top;") + kQuote + QLatin1Char('>')) + 6; });
    proc.step([&] { L4 = InStr(p3, page, QStringLiteral("</td>")) - p3; });
    proc.step([&] { NewsText = Mid(page, p3, L4); });
    proc.step([&] { p5 = InStr(p3, page, QStringLiteral("href=") + kQuote) + 6; });
    proc.step([&] { L6 = InStr(p5, page, kQuote + QLatin1Char('>')) - p5; });
    proc.step([&] {
        const QString link = Mid(page, p5, L6);
        const QUrl url(link);
        // The link is opened later as a web address: a relative one is taken from the front page.
        NewsLink = !link.isEmpty() && url.isRelative() ? address.resolved(url).toString(QUrl::FullyEncoded) : link;
    });
}

} // namespace mdlRuneScape
