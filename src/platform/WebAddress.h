#pragma once
// What the program takes for a web address: an absolute http or https address with a host. Every
// address from the settings or from a page is checked against this one rule before it is fetched,
// shown in the browser or opened with the desktop. Header-only, so the browser module (which
// links no library of ours) applies the same rule.

#include <QUrl>

namespace platform {

inline bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// What the game browser may show: a web address, or the empty page the program shows for a
// service that is not set.
inline bool isBrowsableAddress(const QUrl &url) { return isWebAddress(url) || url == QUrl(QStringLiteral("about:blank")); }

} // namespace platform
