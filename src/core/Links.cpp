/*
 * Keeps the Links menu's sites in one process-wide LinkSettings that starts at the defaults and is
 * replaced whole by load or set. load and writeMissingDefaults walk the same key list, so every
 * key that is read is also a key that is written: each link has an address key and the same key
 * followed by "name", and the programs section's four keys come from one table. The page functions
 * turn a stored address into the address to open, and openPage throws for anything but an http or
 * https address instead of opening it.
 */
#include "core/Links.h"

#include "core/Hosts.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "runtime/VbError.h"

namespace Links {

namespace {
// Initialised with defaults() on first use, so current() called before load() already gives the
// well-known sites.
LinkSettings &state()
{
    static LinkSettings l = defaults();
    return l;
}

// Each link with its key: the address under the key, the name under the key followed by "name".
template <class F>
void forEachLink(LinkSettings &l, F &&visit)
{
    visit(l.search, QStringLiteral("search"));
    visit(l.mail, QStringLiteral("mail"));
    visit(l.social, QStringLiteral("social"));
    visit(l.sponsor, QStringLiteral("sponsor"));
    visit(l.video, QStringLiteral("video"));
    // Array keys count from 1: imageUpload[1] is read from "imageupload2" and "imageupload2name".
    for (size_t i = 0; i < l.fileUpload.size(); ++i)
        visit(l.fileUpload[i], QStringLiteral("fileupload%1").arg(i + 1));
    for (size_t i = 0; i < l.imageUpload.size(); ++i)
        visit(l.imageUpload[i], QStringLiteral("imageupload%1").arg(i + 1));
    for (size_t i = 0; i < l.help.size(); ++i)
        visit(l.help[i], QStringLiteral("help%1").arg(i + 1));
}

// The programs section's keys.
struct ProgramKey {
    const char *name;
    // A pointer to the member this key fills, so one table serves both reading and writing.
    QString platform::ProgramSettings::*field;
};
constexpr ProgramKey kProgramKeys[] = {
    {"calculator", &platform::ProgramSettings::calculator},
    {"paint", &platform::ProgramSettings::paint},
    {"messenger", &platform::ProgramSettings::messenger},
    {"notepad", &platform::ProgramSettings::notepad},
};
} // namespace

LinkSettings defaults()
{
    LinkSettings l;
    l.search = {QStringLiteral("Google"), QStringLiteral("https://www.google.com")};
    l.mail = {QStringLiteral("Gmail"), QStringLiteral("https://mail.google.com")};
    l.social = {QStringLiteral("Facebook"), QStringLiteral("https://www.facebook.com")};
    l.sponsor = {QStringLiteral("DigitalOcean"), QStringLiteral("https://www.digitalocean.com")};
    l.video = {QStringLiteral("YouTube"), QStringLiteral("https://www.youtube.com")};
    l.fileUpload = {{{QStringLiteral("MediaFire"), QStringLiteral("https://www.mediafire.com")},
                     {QStringLiteral("Dropbox"), QStringLiteral("https://www.dropbox.com")},
                     {QStringLiteral("WeTransfer"), QStringLiteral("https://wetransfer.com")}}};
    l.imageUpload = {{{QStringLiteral("Imgur"), QStringLiteral("https://imgur.com")},
                      {QStringLiteral("Flickr"), QStringLiteral("https://www.flickr.com")},
                      {QStringLiteral("ImgBB"), QStringLiteral("https://imgbb.com")},
                      {QStringLiteral("Postimages"), QStringLiteral("https://postimages.org")},
                      {QStringLiteral("ImageShack"), QStringLiteral("https://imageshack.com")}}};
    l.help = {{{QStringLiteral("RuneScape Wiki"), QStringLiteral("https://runescape.wiki")},
               {QStringLiteral("RuneHQ"), QStringLiteral("https://www.runehq.com")},
               {QStringLiteral("Tip.It"), QStringLiteral("https://www.tip.it")}}};
    return l;
}

void load()
{
    const QString s = QString::fromLatin1(Section);
    LinkSettings l = defaults();
    // A key that is absent keeps its default, since the default is passed as the fallback.
    forEachLink(l, [&](Link &link, const QString &key) {
        link.address = platform::getSetting(s, key, link.address);
        link.name = platform::getSetting(s, key + QStringLiteral("name"), link.name);
    });
    // The settings are swapped in only after every key has been read.
    state() = l;

    const QString p = QString::fromLatin1(platform::ProgramsSection);
    platform::ProgramSettings programs = platform::defaultProgramSettings();
    for (const ProgramKey &k : kProgramKeys)
        programs.*k.field = platform::getSetting(p, QString::fromLatin1(k.name), programs.*k.field);
    platform::setProgramSettings(programs);
}

void writeMissingDefaults()
{
    LinkSettings l = defaults();
    QList<QPair<QString, QString>> links;
    forEachLink(l, [&](Link &link, const QString &key) {
        links.append({key, link.address});
        links.append({key + QStringLiteral("name"), link.name});
    });
    // One call per section, with every key and its default value.
    platform::saveMissingSettings(QString::fromLatin1(Section), links);

    const platform::ProgramSettings d = platform::defaultProgramSettings();
    QList<QPair<QString, QString>> programs;
    for (const ProgramKey &k : kProgramKeys)
        programs.append({QString::fromLatin1(k.name), d.*k.field});
    platform::saveMissingSettings(QString::fromLatin1(platform::ProgramsSection), programs);
}

const LinkSettings &current() { return state(); }
void set(const LinkSettings &links) { state() = links; }

namespace {
const QString kSponsorQuery = QStringLiteral("ref=tavrola");

// An address with a query or a fragment names a page of its own, not a site whose home page "/"
// is meant.
bool namesAPage(const QString &address) { return address.contains(QLatin1Char('?')) || address.contains(QLatin1Char('#')); }

// Parsed in strict mode, so an address with invalid characters gives an invalid QUrl rather than a
// corrected one.
QUrl asStored(const QString &address) { return QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode); }
} // namespace

QUrl homePage(const Link &link) { return namesAPage(link.address) ? asStored(link.address) : Hosts::url(link.address, QStringLiteral("/")); }

QUrl sponsorPage(const Link &sponsor)
{
    // An address that names a site gets "/?ref=tavrola" as its path and query.
    if (!namesAPage(sponsor.address))
        return Hosts::url(sponsor.address, QStringLiteral("/?") + kSponsorQuery);
    // The sponsor's query joins the page's own; a fragment stays at the end.
    const qsizetype hash = sponsor.address.indexOf(QLatin1Char('#'));
    QString page = hash < 0 ? sponsor.address : sponsor.address.left(hash);
    if (!page.contains(QLatin1Char('?')))
        page += QLatin1Char('?');
    else if (!page.endsWith(QLatin1Char('?')) && !page.endsWith(QLatin1Char('&')))
        page += QLatin1Char('&');
    page += kSponsorQuery;
    if (hash >= 0)
        page += sponsor.address.mid(hash);
    return asStored(page);
}

void openPage(const QUrl &address)
{
    // Throws VbError naming the rejected address, and nothing is handed to the platform.
    if (!platform::isWebAddress(address))
        throw vb::VbError(QStringLiteral("Not an http or https address: ") + address.toString());
    platform::openWebAddress(address);
}

// Parsed strictly here, then checked by the QUrl overload.
void openPage(const QString &address) { openPage(QUrl(address, QUrl::StrictMode)); }

} // namespace Links
