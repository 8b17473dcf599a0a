// The image host's reply to an upload: the image's address cut from the page, and the forum and
// web links built around an address fit to be shown. Properties: no crash; the address is a piece
// of the page (so never longer than it); an address that is accepted holds nothing that could
// leave its place in a link (quotes, angle or square brackets, blanks, control characters); each
// link grows only linearly with the address.

#include "FuzzSupport.h"
#include "core/ImageUpload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString page = fuzz::text(data, size);
    QString link;
    vb::passOver([&] { link = ImageUpload::GetLink(fuzz::bytes(data, size)); });
    FUZZ_CHECK(link.size() <= qsizetype(size));
    FUZZ_CHECK(page.contains(link));
    if (!ImageUpload::isAcceptableLink(link))
        return 0;
    for (const QChar c : link)
        FUZZ_CHECK(c.unicode() > 0x20 && c.unicode() < 0x7F && !QStringLiteral("\"'<>[]").contains(c));
    const QString home = QStringLiteral("http://images.test");
    const QString forum = ImageUpload::ForumLink(home, link);
    const QString web = ImageUpload::WebLink(home, link, QStringLiteral("Images"));
    FUZZ_CHECK(forum.size() <= 3 * link.size() + 64);
    FUZZ_CHECK(web.size() <= 5 * link.size() + 128);
    FUZZ_CHECK(forum.contains(link) && web.count(QLatin1Char('"')) == 8);
    return 0;
}
