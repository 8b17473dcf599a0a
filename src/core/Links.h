#pragma once
// The sites of the Links menu that are not one of the program's own web services (those are
// host settings, Hosts.h): each with its name, which is the menu item's caption, and its base
// address, whose home page "/" the item opens. They are settings of the "links" section of the
// settings store, read once at start together with the "programs" section (the programs the
// External menu starts, platform/Shell.h).

#include <QString>
#include <QUrl>
#include <array>

struct Link {
    QString name;
    QString address;
};

struct LinkSettings {
    Link search;  // a web search site
    Link mail;    // a web mail site
    Link social;  // a social network
    Link sponsor; // the hosting sponsor; its item reads name + " (Hosting)" and opens "/?ref=tavrola"
    Link video;   // a video site
    std::array<Link, 3> fileUpload;  // "File Uploading"
    std::array<Link, 5> imageUpload; // "Image Uploading"
    std::array<Link, 3> help;        // "RuneScape Help" items 0 to 2 (item 3 is the fan site of the host settings)
};

namespace Links {

inline constexpr const char *Section = "links";

// Well-known public sites of each kind.
LinkSettings defaults();
// Reads the "links" and "programs" sections over their defaults.
void load();
// Writes every key the "links" and "programs" sections lack with its default, at once, so the
// user finds both sections in the settings file before the program's first exit.
void writeMissingDefaults();
const LinkSettings &current();
void set(const LinkSettings &links);

// The address a link's item opens: its home page "/", with the sponsor's query "?ref=tavrola" for
// the sponsor. An address that carries a query or a fragment is a page of its own and opens as
// stored; the sponsor's query then joins its query, before the fragment.
QUrl homePage(const Link &link);
QUrl sponsorPage(const Link &sponsor);
// Opens a page in the default browser: only an absolute http or https address with a host, never
// a local file or folder, a program or another scheme. Anything else opens nothing and raises the
// failure, which the menu's handler logs. Every address a menu, a setting or a page gives opens
// through here.
void openPage(const QUrl &address);
// The same for an address as text (an address taken from a page).
void openPage(const QString &address);

} // namespace Links
