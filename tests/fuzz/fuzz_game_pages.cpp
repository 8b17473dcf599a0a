// The game operator's pages: the live world list's readers for every world (and for numbers
// outside the table), the sorted list's first world, and the front page's player count and news.
// Properties: no crash; each reader call logs a bounded number of failures; the server prefix is
// empty or a plain host label; the other values are short or bounded by the page.

#include "FuzzSupport.h"
#include "core/mdlRuneScape.h"

#include <QUrl>

using namespace mdlRuneScape;

namespace {
// Lower-case letters, then one or two digits: the only prefixes a host name is built from.
bool isPlainLabel(const QString &s)
{
    qsizetype letters = 0;
    while (letters < s.size() && s[letters] >= u'a' && s[letters] <= u'z')
        ++letters;
    const qsizetype digits = s.size() - letters;
    if (letters == 0 || digits < 1 || digits > 2)
        return false;
    for (qsizetype i = letters; i < s.size(); ++i)
        if (s[i] < u'0' || s[i] > u'9')
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString page = fuzz::text(data, size);
    for (int32_t world = -1; world <= kMaxWorld + 1; ++world) {
        fuzz::failures() = 0;
        const QString prefix = LivePrefix(world, page);
        FUZZ_CHECK(prefix.isEmpty() || isPlainLabel(prefix));
        // Four characters read as a number ("7e12" is seven million million), grouped: at most
        // 25 characters ("8,000,000,000,000,000,000"); larger ones overflow and are logged.
        FUZZ_CHECK(ServerPlayers(world, page).size() <= 25);
        FUZZ_CHECK(ServerAct(world, page).size() <= page.size() + 16);
        FUZZ_CHECK(fuzz::failures() <= 13); // at most once per statement of the three readers
    }

    fuzz::failures() = 0;
    WorldOfSortedList(QString::fromLatin1(LeastFullFree), page);
    FUZZ_CHECK(fuzz::failures() <= 5);

    fuzz::failures() = 0;
    FUZZ_CHECK(GlobalPlayersOf(page).size() <= 32);
    const QUrl address(QStringLiteral("http://127.0.0.2/title.ws"));
    // A value whose cut fails keeps what it held: start from nothing.
    NewsDate = NewsTitle = NewsText = NewsLink = QString();
    ReadNews(page, address);
    FUZZ_CHECK(fuzz::failures() <= 15);
    for (const QString *news : {&NewsDate, &NewsTitle, &NewsText})
        FUZZ_CHECK(news->size() <= page.size());
    // A resolved link is percent-encoded: at most nine characters for each of the page's.
    FUZZ_CHECK(NewsLink.size() <= 9 * page.size() + address.toString().size());
    return 0;
}
