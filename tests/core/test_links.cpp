// What a Links item opens for the address stored in the settings.

#include "core/Links.h"

#include <gtest/gtest.h>

// A site's address opens its home page ("/"; "/?ref=tavrola" for the sponsor); an address that
// carries a query or a fragment is a page of its own and opens as stored, the sponsor's query
// joining its query before the fragment.
TEST(Links, AnAddressWithAQueryOrAFragmentOpensAsStored)
{
    struct Case {
        const char *stored;
        const char *home;
        const char *sponsor;
    };
    const Case cases[] = {
        {"https://search.test", "https://search.test/", "https://search.test/?ref=tavrola"},
        {"https://search.test//", "https://search.test/", "https://search.test/?ref=tavrola"},
        {"https://search.test/path", "https://search.test/path/", "https://search.test/path/?ref=tavrola"},
        {"https://search.test/?q=a,b", "https://search.test/?q=a,b", "https://search.test/?q=a,b&ref=tavrola"},
        {"https://search.test/find?q=a&lang=en", "https://search.test/find?q=a&lang=en",
         "https://search.test/find?q=a&lang=en&ref=tavrola"},
        {"https://search.test/?", "https://search.test/?", "https://search.test/?ref=tavrola"},
        {"https://search.test/?q=a&", "https://search.test/?q=a&", "https://search.test/?q=a&ref=tavrola"},
        {"https://search.test/page#top", "https://search.test/page#top", "https://search.test/page?ref=tavrola#top"},
        {"https://search.test/?q=1#top", "https://search.test/?q=1#top", "https://search.test/?q=1&ref=tavrola#top"},
        {"https://search.test/a#b?c", "https://search.test/a#b?c", "https://search.test/a?ref=tavrola#b?c"},
    };
    for (const Case &c : cases) {
        const Link link{QStringLiteral("Site"), QString::fromLatin1(c.stored)};
        EXPECT_EQ(Links::homePage(link).toString().toStdString(), c.home) << c.stored;
        EXPECT_EQ(Links::sponsorPage(link).toString().toStdString(), c.sponsor) << c.stored;
    }
}
