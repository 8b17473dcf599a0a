#include "platform/HttpTransfer.h"

#include "platform/Http.h"
#include "platform/WebAddress.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <curl/curl.h>
#include <limits>
#include <memory>
#include <poll.h>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

enum class ProxyKind { None, System, Given };
struct ProxyChoice {
    ProxyKind kind = ProxyKind::None;
    QByteArray address;
};
ProxyChoice &proxyChoice()
{
    static ProxyChoice choice;
    return choice;
}

// The sockets of one curl connection: a notifier for each direction, made when curl first asks
// for it. Retired notifiers are kept, disabled, until the next time curl is driven: one of them
// may be the notifier whose signal is running when curl lets its socket go.
struct SocketWatch {
    std::unique_ptr<QSocketNotifier> read;
    std::unique_ptr<QSocketNotifier> write;
    CURL *owner = nullptr; // the transfer curl last named for this socket
};

// The one curl multi handle, driven by Qt's event loop: curl says which sockets to watch and when
// its next timeout is due; a notifier or the timer hands the event back to curl, and transfers
// that curl has finished are told. Made on first use, ended with the application object.
class CurlMulti {
public:
    static CurlMulti *instance()
    {
        if (!s_instance) {
            static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
            Q_UNUSED(initialised);
            s_instance = new CurlMulti;
            qAddPostRoutine([] {
                delete s_instance;
                s_instance = nullptr;
            });
        }
        return s_instance;
    }
    static CurlMulti *ifAlive() { return s_instance; }

    bool add(CURL *easy) { return curl_multi_add_handle(m_multi, easy) == CURLM_OK; }
    // Lets curl start what it can now (resolve, connect, send the request) instead of at the next
    // turn of the event loop: a transfer started before the windows are built is on its way while
    // they are.
    void kick()
    {
        drive(CURL_SOCKET_TIMEOUT, 0);
        // Sockets that are ready at once (a connection on this machine, or one kept open) go on at
        // once too, a few steps at most; anything that has to wait waits for the event loop.
        for (int step = 0; step < 4; ++step) {
            std::vector<pollfd> ready;
            for (const auto &[fd, watch] : m_sockets) {
                const short events = short((watch.read && watch.read->isEnabled() ? POLLIN : 0) | (watch.write && watch.write->isEnabled() ? POLLOUT : 0));
                if (events)
                    ready.push_back({fd, events, 0});
            }
            if (ready.empty() || ::poll(ready.data(), nfds_t(ready.size()), 0) <= 0)
                return;
            for (const pollfd &p : ready) {
                if (p.revents)
                    drive(p.fd, (p.revents & POLLIN ? CURL_CSELECT_IN : 0) | (p.revents & POLLOUT ? CURL_CSELECT_OUT : 0)
                                    | (p.revents & (POLLERR | POLLHUP) ? CURL_CSELECT_ERR : 0));
            }
        }
    }
    void remove(CURL *easy) { curl_multi_remove_handle(m_multi, easy); }

private:
    CurlMulti()
        : m_multi(curl_multi_init())
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { drive(CURL_SOCKET_TIMEOUT, 0); });
        curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::onSocket);
        curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::onTimer);
        curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    }
    ~CurlMulti()
    {
        // Transfers still alive keep their easy handles; they are only let go here.
        for (HttpTransfer *t : HttpTransfer::alive())
            t->abort();
        curl_multi_cleanup(m_multi);
    }

    // curl's wish for a socket: watch it for reading, writing, both, or no longer.
    static int onSocket(CURL *easy, curl_socket_t fd, int what, void *self, void *)
    {
        auto *multi = static_cast<CurlMulti *>(self);
        SocketWatch &watch = multi->m_sockets[fd];
        watch.owner = easy;
        const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
        const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
        multi->want(watch.read, fd, QSocketNotifier::Read, wantRead, CURL_CSELECT_IN);
        multi->want(watch.write, fd, QSocketNotifier::Write, wantWrite, CURL_CSELECT_OUT);
        if (what == CURL_POLL_REMOVE)
            multi->m_sockets.erase(fd);
        return 0;
    }

    void want(std::unique_ptr<QSocketNotifier> &notifier, curl_socket_t fd, QSocketNotifier::Type type, bool wanted, int event)
    {
        if (wanted && !notifier) {
            notifier = std::make_unique<QSocketNotifier>(fd, type);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, fd, event] { drive(fd, event); });
        } else if (!wanted && notifier) {
            notifier->setEnabled(false);
            m_retired.push_back(std::move(notifier));
            return;
        }
        if (notifier)
            notifier->setEnabled(true);
    }

    static int onTimer(CURLM *, long timeoutMs, void *self)
    {
        auto *multi = static_cast<CurlMulti *>(self);
        if (timeoutMs < 0)
            multi->m_timer.stop();
        else
            multi->m_timer.start(int(std::min<long>(timeoutMs, 24L * 3600 * 1000)));
        return 0;
    }

    // Hands an event to curl, then tells each transfer curl has finished. The transfers' own
    // callbacks run inside curl_multi_socket_action and never serve the event loop, so curl is
    // never entered twice; a finished transfer is removed from the multi handle only after curl
    // has returned.
    void drive(curl_socket_t fd, int events)
    {
        m_retired.clear();
        // Bytes to read on a transfer's socket are a sign of life, whether they end up as a whole
        // header line, a body piece or nothing the transfer sees yet (a header that drips in).
        if (events & CURL_CSELECT_IN) {
            if (const auto it = m_sockets.find(fd); it != m_sockets.end())
                CurlCallbacksActive(it->second.owner);
        }
        int running = 0;
        curl_multi_socket_action(m_multi, fd, events, &running);
        int left = 0;
        while (CURLMsg *msg = curl_multi_info_read(m_multi, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            const CURLcode code = msg->data.result;
            HttpTransfer *transfer = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (transfer)
                CurlCallbacksDone(transfer, code);
        }
    }
    static void CurlCallbacksDone(HttpTransfer *transfer, CURLcode code);
    static void CurlCallbacksActive(CURL *easy);

    static inline CurlMulti *s_instance = nullptr;
    CURLM *m_multi;
    QTimer m_timer;
    std::unordered_map<curl_socket_t, SocketWatch> m_sockets;
    std::vector<std::unique_ptr<QSocketNotifier>> m_retired;
};

// Never destroyed: a transfer that some other static still holds may end after every static of
// this file has.
QList<HttpTransfer *> &aliveTransfers()
{
    static auto *transfers = new QList<HttpTransfer *>;
    return *transfers;
}

bool isFollowedRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

constexpr int kMaxRedirects = 50;

// A reference (a redirect's Location, its odd bytes encoded already) resolved against the address
// it came from, by curl's own rules; an address curl cannot read stays as it is, and fails when it
// is checked or asked.
QByteArray resolvedAddress(const QByteArray &base, const QByteArray &reference)
{
    QByteArray resolved = reference;
    CURLU *url = curl_url();
    char *text = nullptr;
    if (url && curl_url_set(url, CURLUPART_URL, base.constData(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_set(url, CURLUPART_URL, reference.constData(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK)
        resolved = text;
    curl_free(text);
    curl_url_cleanup(url);
    return resolved;
}

// Every request asks past caches for a fresh reply, and for the bytes themselves: no compression,
// so a file is exactly what the server holds and a body cut short is never taken for a whole one.
curl_slist *requestHeaders()
{
    static curl_slist *headers = curl_slist_append(
        curl_slist_append(curl_slist_append(nullptr, "Cache-Control: no-cache"), "Pragma: no-cache"), "Accept-Encoding: identity");
    return headers;
}

} // namespace

// The callbacks curl makes into a transfer.
struct CurlCallbacks {
    static size_t header(char *data, size_t size, size_t count, void *self)
    {
        static_cast<HttpTransfer *>(self)->onHeaderLine(data, size * count);
        return size * count;
    }
    static size_t body(char *data, size_t size, size_t count, void *self)
    {
        return static_cast<HttpTransfer *>(self)->onBody(data, size * count);
    }
    static void done(HttpTransfer *transfer, int code) { transfer->onDone(code); }
    static void active(CURL *easy)
    {
        // Only a running transfer is told: a socket may outlive the transfer curl last named for it.
        for (HttpTransfer *transfer : aliveTransfers())
            if (transfer->m_easy == easy && transfer->m_attached)
                transfer->noteActivity();
    }
};

void CurlMulti::CurlCallbacksDone(HttpTransfer *transfer, CURLcode code) { CurlCallbacks::done(transfer, code); }

void CurlMulti::CurlCallbacksActive(CURL *easy) { CurlCallbacks::active(easy); }

void useNoProxy() { proxyChoice() = {ProxyKind::None, {}}; }
void useSystemProxy() { proxyChoice() = {ProxyKind::System, {}}; }
void useProxy(const QUrl &proxy) { proxyChoice() = {ProxyKind::Given, proxy.toEncoded()}; }

HttpTransfer::HttpTransfer(const QUrl &url, const QByteArray &userAgent, int noDataTimeoutMs)
    : m_url(url)
    , m_address(url.toEncoded())
    , m_userAgent(userAgent)
    , m_noDataTimeoutMs(noDataTimeoutMs)
{
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &HttpTransfer::onWatchdog);
    aliveTransfers().append(this);
}

HttpTransfer::~HttpTransfer()
{
    detach();
    if (m_easy)
        curl_easy_cleanup(m_easy);
    aliveTransfers().removeOne(this);
}

QList<HttpTransfer *> HttpTransfer::alive() { return aliveTransfers(); }

void HttpTransfer::holdBody(qint64 limit)
{
    m_holdLimit = limit;
    m_sink = nullptr;
}

void HttpTransfer::setSink(Sink sink)
{
    m_sink = std::move(sink);
    m_holdLimit = -1;
}

void HttpTransfer::setDeadline(QDeadlineTimer deadline)
{
    m_deadline = deadline;
    if (m_attached)
        armWatchdog();
}

void HttpTransfer::configure()
{
    CURL *easy = m_easy;
    curl_easy_setopt(easy, CURLOPT_URL, m_address.constData());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // curl resolves names on a thread of its own. A transfer ended while its name is still being
    // resolved would otherwise wait for that thread on the window's thread until the system's
    // resolver gives up (many seconds for a name server that never answers); the thread is left to
    // finish by itself instead.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one hop at a time, so each hop is checked before it is asked.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, m_userAgent.constData());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, requestHeaders());
    // A body is taken as it comes: a reply that is encoded anyway is refused whole (replyFault).
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlCallbacks::header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlCallbacks::body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    const ProxyChoice &proxy = proxyChoice();
    if (proxy.kind == ProxyKind::None)
        curl_easy_setopt(easy, CURLOPT_PROXY, ""); // not even the environment's
    else if (proxy.kind == ProxyKind::Given) {
        curl_easy_setopt(easy, CURLOPT_PROXY, proxy.address.constData());
        curl_easy_setopt(easy, CURLOPT_NOPROXY, ""); // for every host, whatever the environment's no_proxy says
    }
}

void HttpTransfer::start()
{
    if (m_easy || m_end != End::Running)
        return;
    m_easy = curl_easy_init();
    if (!m_easy) {
        finish(End::Failed, CURLE_OUT_OF_MEMORY, QStringLiteral("The transfer could not be made"));
        return;
    }
    configure();
    m_sinceActivity.start();
    if (!CurlMulti::instance()->add(m_easy)) {
        finish(End::Failed, CURLE_FAILED_INIT, QStringLiteral("The transfer could not be started"));
        return;
    }
    m_attached = true;
    armWatchdog();
    CurlMulti::instance()->kick();
}

void HttpTransfer::abort()
{
    finish(End::Aborted, 0, QStringLiteral("Operation canceled"));
}

QList<QByteArray> HttpTransfer::headerValues(const QByteArray &name) const
{
    QList<QByteArray> values;
    for (const auto &[key, value] : m_headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    return values;
}

void HttpTransfer::detach()
{
    if (!m_attached)
        return;
    m_attached = false;
    if (CurlMulti *multi = CurlMulti::ifAlive())
        multi->remove(m_easy);
}

void HttpTransfer::finish(End end, int curlCode, const QString &errorText)
{
    if (m_end != End::Running)
        return;
    detach();
    m_watchdog.stop();
    m_end = end;
    m_curlCode = curlCode;
    m_errorText = errorText;
}

void HttpTransfer::noteActivity() { m_sinceActivity.restart(); }

void HttpTransfer::armWatchdog()
{
    qint64 wait = m_noDataTimeoutMs > 0 ? m_noDataTimeoutMs - m_sinceActivity.elapsed() : std::numeric_limits<int>::max();
    if (!m_deadline.isForever())
        wait = std::min(wait, m_deadline.remainingTime());
    m_watchdog.start(int(std::clamp<qint64>(wait, 0, std::numeric_limits<int>::max())));
}

void HttpTransfer::onWatchdog()
{
    if (m_end != End::Running)
        return;
    if (m_noDataTimeoutMs > 0 && m_sinceActivity.elapsed() >= m_noDataTimeoutMs)
        finish(End::TimedOut, CURLE_OPERATION_TIMEDOUT, QStringLiteral("Nothing arrived for %1 ms").arg(m_noDataTimeoutMs));
    else if (m_deadline.hasExpired())
        finish(End::TimedOut, CURLE_OPERATION_TIMEDOUT, QStringLiteral("The time for the transfer ran out"));
    else
        armWatchdog();
}

void HttpTransfer::onHeaderLine(const char *data, size_t size)
{
    noteActivity();
    QByteArray line(data, qsizetype(size));
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.startsWith("HTTP/")) {
        // A reply begins: what the last one said no longer holds.
        m_answered = true;
        m_headers.clear();
        m_headersEnded = false;
        m_redirecting = false;
        m_foldable = false;
        return;
    }
    // The fields after a chunked body (its trailer) are not the reply's header.
    if (m_headersEnded)
        return;
    // A line that starts with a space or a tab goes on with the field on the line before it (an
    // old way of folding a long field), joined to it by one space. With no field of this reply
    // right before it, it goes with none.
    if (line.startsWith(' ') || line.startsWith('\t')) {
        const QByteArray more = line.trimmed();
        if (m_foldable && !more.isEmpty()) {
            QByteArray &value = m_headers.last().second;
            if (!value.isEmpty())
                value += ' ';
            value += more;
        }
        return;
    }
    m_foldable = false;
    if (line.isEmpty()) {
        long status = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        m_status = int(status);
        if (status >= 100 && status < 200)
            return; // an interim reply; the real one follows
        m_headersEnded = true;
        m_redirecting = isFollowedRedirect(m_status) && !headerValues("Location").isEmpty();
        return;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) {
        m_headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        m_foldable = true;
    }
}

size_t HttpTransfer::onBody(const char *data, size_t size)
{
    noteActivity();
    if (m_redirecting)
        return size; // the body of a redirect is not the page
    if (m_sink) {
        m_bodyBytes += qint64(size);
        if (!m_sink(data, qint64(size))) {
            m_sinkRefused = true;
            return 0;
        }
        return size;
    }
    const qint64 room = m_holdLimit - m_held.size();
    if (qint64(size) > room) {
        m_held.append(data, qsizetype(std::max<qint64>(room, 0)));
        m_bodyBytes = m_held.size();
        m_overLimit = true;
        return 0;
    }
    m_held.append(data, qsizetype(size));
    m_bodyBytes = m_held.size();
    return size;
}

void HttpTransfer::onDone(int code)
{
    if (m_end != End::Running)
        return;
    if (code != CURLE_OK) {
        QString text = QString::fromLocal8Bit(m_errorBuffer);
        if (text.isEmpty())
            text = QString::fromLatin1(curl_easy_strerror(CURLcode(code)));
        if (m_overLimit || m_sinkRefused)
            text = QStringLiteral("The transfer was ended by its receiver");
        finish(End::Failed, code, text);
        return;
    }
    if (!m_redirecting) {
        finish(End::Complete, 0, QString());
        return;
    }
    // Follow the redirect, if it goes where a transfer may go.
    const QList<QByteArray> locations = headerValues("Location");
    const auto location = std::find_if(locations.begin(), locations.end(), [](const QByteArray &l) { return !l.isEmpty(); });
    if (location == locations.end()) {
        finish(End::Complete, 0, QString()); // nowhere to go: the redirect is the reply
        return;
    }
    // Asked as a browser asks it, resolved against this address, and checked as it is asked.
    const QByteArray nextAddress = resolvedAddress(m_address, requestAddress(*location));
    const QUrl next = QUrl::fromEncoded(nextAddress);
    if (++m_redirects > kMaxRedirects) {
        m_redirectRefused = true;
        finish(End::Failed, CURLE_TOO_MANY_REDIRECTS, QStringLiteral("Too many redirects"));
        return;
    }
    if (!isWebAddress(next) || (m_url.scheme() == QLatin1String("https") && next.scheme() == QLatin1String("http"))) {
        m_redirectRefused = true;
        finish(End::Failed, CURLE_UNSUPPORTED_PROTOCOL, QStringLiteral("Redirect to %1 refused").arg(next.toString()));
        return;
    }
    if (isUnsetHost(next)) {
        finish(End::Failed, CURLE_COULDNT_RESOLVE_HOST, QStringLiteral("The host is not set"));
        return;
    }
    detach();
    // The next hop is a request of its own: the result is what its reply (or its failure) says.
    m_url = next;
    m_address = nextAddress;
    m_answered = false;
    m_status = 0;
    m_headers.clear();
    m_headersEnded = false;
    m_redirecting = false;
    m_errorBuffer[0] = '\0';
    curl_easy_setopt(m_easy, CURLOPT_URL, m_address.constData());
    if (!CurlMulti::instance()->add(m_easy)) {
        finish(End::Failed, CURLE_FAILED_INIT, QStringLiteral("The transfer could not be started"));
        return;
    }
    m_attached = true;
}

} // namespace platform
