#pragma once
// The outside web services' addresses. Each is a setting in the "hosts" section of the settings
// store, read once at start; each web host is a base address with its scheme (and port where
// needed), so every service can be pointed elsewhere. Addresses are built here only, with query
// values percent-encoded.

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

struct HostSettings {
    QString gameweb;        // the game operator's web host: world lists, front page, main site
    QString gamehighscores; // the game operator's high-score host
    QString gameworlds;     // the world-server domain: a world's client page is prefix + "." + this
    QString fansite;        // the fan site: price guide, item and monster databases
    QString fansitename;    // the fan site's display name
    QString maker;          // the maker's web host: version file, release notes, downloads, news
    QString makerhosting;   // the maker's hosting provider, named in the download log
    QString imagehost;      // the image host the uploader posts to (scheme, host and port)
    QString imagehostname;  // the image host's display name
    QString imagehosthome;  // the image host's home page
};

namespace Hosts {

inline constexpr const char *Section = "hosts";

using Query = QList<QPair<QString, QString>>;

// The built-in addresses: the game operator's real hosts; the fan site, the maker and the image
// host have no public address and default to the reserved .invalid domain until the user sets them.
HostSettings defaults();
// Reads the "hosts" section over the defaults. A web host's setting is used only when it is a web
// address (isServiceAddress); any other value, the empty text included, stands for a service that
// is not set (unsetAddress: never asked, like a host left at its .invalid default), and each such
// key is logged once. The world-server domain and the display names are not addresses.
void load();
// Writes every key the "hosts" section lacks with its default, at once, so the user finds the
// section in the settings file before the program's first exit.
void writeMissingDefaults();
const HostSettings &current();
void set(const HostSettings &hosts);

// Whether a web host's setting is an absolute http or https address with a host name.
bool isServiceAddress(const QString &value);
// Whether a web host's setting names a service the program asks: a web address whose host is not
// of the reserved domain .invalid (the default of a service without a public address, and what a
// refused value stands for). The menu items built on a host that is not set are greyed.
bool isSet(const QString &value);
// The address a web host's key stands for when its setting is not a web address: a host of the
// reserved domain, which no request ever asks.
QString unsetAddress(const QString &key);

// base + path (which may hold a fixed query) + each query key and its percent-encoded value.
QUrl url(const QString &base, const QString &path, const Query &query = {});
QString encodeQueryValue(const QString &value);

} // namespace Hosts
