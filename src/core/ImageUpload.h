#pragma once
// The image host's side of the image uploader: where it listens, the one multipart request it
// takes, the image's address cut from its reply page, and the three link texts built around it.
// Requests, replies and file contents stay bytes from end to end.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace ImageUpload {

// The form field and the file name every upload carries, whatever the file is called.
inline constexpr const char *FieldName = "fileupload";
inline constexpr const char *FileName = "tavrola.gif";
inline constexpr int BoundaryLength = 32;
// The most of a reply page that is read; a longer reply is a failed upload.
inline constexpr qsizetype MaxReplyBytes = 1 << 20;

// The image host's name and port from the host setting (scheme, host, optional port; port 80
// when none is given). An empty name when the setting names no host.
struct Endpoint {
    QString host;
    int port = 80;
};
Endpoint endpointOf(const QString &setting);

// The whole request: the header lines, then the body ("--" boundary, the part's two header
// lines, a blank line, the file's bytes, "--" boundary "--"). Every line ends with CR LF but the
// last; Content-Length counts the body's bytes (the file's bytes + 186 for a 32-byte boundary).
QByteArray BuildFileUploadRequest(const QByteArray &fileBytes, const QByteArray &fileName, const QByteArray &boundary,
                                  const QByteArray &host);

// count letters and digits: draw gives codes 0 to 126 and only A-Z, a-z and 0-9 are kept (a
// rejected code is drawn again for the same place); afterDraw runs after every draw.
QByteArray GetRandomString(int count, const std::function<int()> &draw, const std::function<void()> &afterDraw = {});
// A code 0 to 126 from the system's random generator.
int randomCode();

// The image's address: from the first "http://" after "<b>Show</b>" up to the first `"/>` after
// it (searched case-sensitively). Raises when a marker is missing.
QString GetLink(const QByteArray &reply);
// An address fit to be shown and embedded: absolute http or https with a host, printable ASCII
// only, and no quote, angle bracket or square bracket.
bool isAcceptableLink(const QString &link);

// "[url=home][img=link][/url]", square brackets in the addresses percent-encoded.
QString ForumLink(const QString &home, const QString &link);
// The HTML anchor around the image, every embedded text escaped.
QString WebLink(const QString &home, const QString &link, const QString &displayName);

} // namespace ImageUpload
