/*
 * Builds the raw HTTP/1.0 multipart upload request for the image host and the random letters and
 * digits it can use as a boundary. The host and port come from the image-host setting through
 * endpointOf. After the upload, GetLink pulls the picture's address out of the reply, and
 * isAcceptableLink checks it. ForumLink and WebLink then wrap that address, with the image host's
 * home page, in BBCode or HTML.
 */
#include "core/ImageUpload.h"

#include "platform/WebAddress.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"

#include <QRandomGenerator>
#include <QUrl>

namespace ImageUpload {

namespace {
const QByteArray kCrLf = "\r\n";

QString bbcodeAddress(QString address)
{
    // Percent-encoding the brackets keeps an address from closing the [url=] or [img=] tag early.
    address.replace(QLatin1Char('['), QLatin1String("%5B"));
    address.replace(QLatin1Char(']'), QLatin1String("%5D"));
    return address;
}
} // namespace

Endpoint endpointOf(const QString &setting)
{
    const QString text = vb::Trim(setting);
    QUrl url(text, QUrl::StrictMode);
    if (url.host().isEmpty())
        url = QUrl(QStringLiteral("http://") + text, QUrl::StrictMode);
    Endpoint e;
    // An invalid address returns the default Endpoint.
    if (!url.isValid())
        return e;
    e.host = url.host();
    // An address without a port gets port 80.
    e.port = url.port(80);
    return e;
}

QByteArray BuildFileUploadRequest(const QByteArray &fileBytes, const QByteArray &fileName, const QByteArray &boundary,
                                  const QByteArray &host)
{
    const QByteArray partHead = "--" + boundary + kCrLf + "Content-Disposition: form-data; name=\"" + QByteArray(FieldName) +
                                "\"; filename=\"" + fileName + '"' + kCrLf + "Content-Type: multipart/form-data" + kCrLf + kCrLf;
    const QByteArray partTail = kCrLf + "--" + boundary + "--";
    // Content-Length counts only the body: the part header, the file bytes and the closing
    // boundary.
    const qsizetype bodyLength = partHead.size() + fileBytes.size() + partTail.size();
    const QByteArray head = "POST /? HTTP/1.0" + kCrLf + "Host: " + host + kCrLf + "Content-Type: multipart/form-data, boundary=" + boundary +
                            kCrLf + "Content-Length: " + QByteArray::number(bodyLength) + kCrLf + kCrLf;
    // The file is copied once, into a request of the right size.
    QByteArray request;
    request.reserve(head.size() + bodyLength);
    request += head;
    request += partHead;
    request += fileBytes;
    request += partTail;
    return request;
}

QByteArray GetRandomString(int count, const std::function<int()> &draw, const std::function<void()> &afterDraw)
{
    QByteArray text;
    text.reserve(count);
    while (text.size() < count) {
        const int code = draw();
        if (afterDraw)
            afterDraw();
        // Only ASCII letters and digits are kept, and afterDraw runs for rejected draws too. For
        // example, codes 65, 33 and 97 give "Aa".
        const bool wanted = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9');
        if (wanted)
            text += char(code);
    }
    return text;
}

// bounded(127) returns 0 to 126, the whole ASCII range below DEL.
int randomCode() { return int(QRandomGenerator::global()->bounded(127)); }

QString GetLink(const QByteArray &reply)
{
    qsizetype p = reply.indexOf("<b>Show</b>");
    if (p >= 0)
        p = reply.indexOf("http://", p);
    const qsizetype q = p >= 0 ? reply.indexOf("\"/>", p) : -1;
    if (p < 0 || q < 0)
        vb::raise(vb::kInvalidCall);
    return vb::fromAnsi(reply.mid(p, q - p));
}

bool isAcceptableLink(const QString &link)
{
    for (const QChar c : link) {
        const ushort u = c.unicode();
        // Rejecting spaces, control and non-ASCII characters, quotes, angle brackets and square
        // brackets lets the link go into the BBCode and HTML forms unchanged.
        if (u <= 0x20 || u >= 0x7F || u == '"' || u == '\'' || u == '<' || u == '>' || u == '[' || u == ']')
            return false;
    }
    return platform::isWebAddress(QUrl(link, QUrl::StrictMode));
}

QString ForumLink(const QString &home, const QString &link)
{
    return QStringLiteral("[url=") + bbcodeAddress(home) + QStringLiteral("][img=") + bbcodeAddress(link) + QStringLiteral("][/url]");
}

QString WebLink(const QString &home, const QString &link, const QString &displayName)
{
    // Every value is HTML-escaped because each one lands inside a quoted attribute.
    return QStringLiteral("<a href=\"") + home.toHtmlEscaped() + QStringLiteral("\"><img src=\"") + link.toHtmlEscaped() +
           QStringLiteral("\" border=\"0\" alt=\"Image Hosted by ") + displayName.toHtmlEscaped() + QStringLiteral("\" /></a>");
}

} // namespace ImageUpload
