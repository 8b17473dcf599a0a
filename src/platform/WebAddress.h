#pragma once
// What the program takes for a web address: an absolute http or https address with a host. Every
// address from the settings or from a page is checked against this one rule before it is fetched,
// shown in the browser or opened with the desktop. Header-only, so the browser module (which
// links no library of ours) applies the same rule.

#include <QByteArray>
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

// An address (absolute, or a reference relative to another) as a browser asks for it: each byte
// an address cannot hold as written, a space, a control byte (0x00 to 0x1F, 0x7F) or a byte 0x80
// or above, is percent-encoded (upper-case hex); every other byte stays as written, a '%' that
// starts no escape too. The scheme and the authority ("scheme://user@host:port", or a leading
// "//...") stay as they are: the encoding starts at the first '/', '?' or '#' after them.
inline QByteArray requestAddress(const QByteArray &written)
{
    qsizetype authority = -1; // where the authority starts, when there is one
    if (written.startsWith("//")) {
        authority = 2;
    } else {
        // scheme = letter *( letter / digit / "+" / "-" / "." )
        auto inScheme = [](char c, bool first) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            return letter || (!first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        };
        qsizetype end = 0;
        while (end < written.size() && inScheme(written[end], end == 0))
            ++end;
        if (end > 0 && written.mid(end, 3) == "://")
            authority = end + 3;
    }
    qsizetype from = 0;
    if (authority >= 0) {
        from = authority;
        while (from < written.size() && written[from] != '/' && written[from] != '?' && written[from] != '#')
            ++from;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray asked = written.left(from);
    asked.reserve(written.size());
    for (qsizetype i = from; i < written.size(); ++i) {
        const auto byte = static_cast<unsigned char>(written[i]);
        if (byte <= 0x20 || byte >= 0x7F) {
            asked += '%';
            asked += kHex[byte >> 4];
            asked += kHex[byte & 0xF];
        } else {
            asked += char(byte);
        }
    }
    return asked;
}

} // namespace platform
