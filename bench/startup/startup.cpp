// Start-up benchmark: how long from process start until a program's main window is mapped on the X
// display (the X server's MapNotify) to stay: a main window that is unmapped or destroyed again
// within a few seconds does not count, the one that replaces it does. And how much resident memory the program and its browser
// processes hold 10 s after start. The real program runs beside two yardsticks started the same
// way: a bare Qt widget window and a bare Qt web view loading the program's first page. Rounds are
// interleaved; medians and ratios are printed.
//
// Runs on the X display in DISPLAY (bench/startup.sh starts its own Xvfb). Every web host of the
// program is a loopback server of this tool; settings, caches and the program folder are
// temporary folders.
//
//   startup_bench [--rounds N] [--settle-ms MS] [--latency-ms MS | --silent-hosts] --program PATH [--program PATH2 ...]
//
// --latency-ms makes every web host answer that much later, as a server across the internet does.
// --silent-hosts points every web host of the program at a loopback server that takes the
// connection and never answers, as a firewall that drops packets does; the yardsticks keep theirs.
//
// Each --program is measured as its own row (the first is the one the ratios are about), so a
// build of the previous version can run beside the current one.

#include "FixtureHttpServer.h"
#include "ScriptedTcpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <poll.h>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

struct Target {
    QString label;
    QString path;
    QStringList arguments;
    QString titlePart;  // the main window's title holds this
    bool ownFolder;     // runs from a copy in a folder of its own (the program keeps its files beside itself)
    bool measureMemory; // the memory figure is taken for this target
    std::vector<double> mapMs;
    std::vector<double> firstMs; // the first window of the process mapped
    std::vector<double> rssMiB;
    int replaced = 0; // main windows that went again after they were mapped, over every start
};

// How long a main window is followed after it is mapped: it is made again, if at all, when the
// browser comes, within a second of the window.
constexpr double kFollowMs = 4000;

// ---- The X display: top-level windows mapped, their process and their title ----

// A window may go before its properties are read (a short-lived window of a starting program):
// such errors are no failure of the measurement.
int ignoreXError(Display *, XErrorEvent *) { return 0; }

class MapWatcher {
public:
    MapWatcher()
    {
        XSetErrorHandler(&ignoreXError);
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return;
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XFlush(m_display);
        m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        m_nameAtom = XInternAtom(m_display, "_NET_WM_NAME", False);
        m_utf8Atom = XInternAtom(m_display, "UTF8_STRING", False);
    }
    ~MapWatcher()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool ok() const { return m_display != nullptr; }

    // Drops the events of earlier runs.
    void drain()
    {
        XSync(m_display, False);
        while (XPending(m_display)) {
            XEvent e;
            XNextEvent(m_display, &e);
        }
    }

    // Follows a starting program's windows until untilMs on clock, or until timeoutMs when none
    // of them is its main window yet: each top-level window of pid whose title holds titlePart
    // that is mapped, and whether it is unmapped or destroyed again. A main window that goes (Qt
    // makes a window's native window again when its kind of drawing changes) does not count: the
    // time of the main window is that of the one still on the screen. Call begin() first.
    void begin()
    {
        m_firstAt = -1;
        m_stay = 0;
        m_stayAt = -1;
        m_replaced = 0;
    }
    void follow(qint64 pid, const QString &titlePart, const QElapsedTimer &clock, double untilMs, double timeoutMs)
    {
        while (clock.elapsed() < (m_stay ? untilMs : std::max(untilMs, timeoutMs))) {
            while (XPending(m_display)) {
                XEvent e;
                XNextEvent(m_display, &e);
                const double at = double(clock.nsecsElapsed()) / 1e6;
                if ((e.type == UnmapNotify && e.xunmap.window == m_stay) || (e.type == DestroyNotify && e.xdestroywindow.window == m_stay)) {
                    m_stay = 0;
                    m_stayAt = -1;
                    ++m_replaced;
                    continue;
                }
                if (e.type != MapNotify)
                    continue;
                const qint64 owner = pidOf(e.xmap.window);
                if (owner != 0 && owner != pid)
                    continue;
                if (m_firstAt < 0)
                    m_firstAt = at;
                if (!m_stay && titleOf(e.xmap.window).contains(titlePart)) {
                    m_stay = e.xmap.window;
                    m_stayAt = at;
                }
            }
            if (m_stay && clock.elapsed() >= untilMs)
                break;
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, 5);
        }
    }
    // The time the main window on the screen now was mapped, or -1.
    double mainWindowAt() const { return m_stay ? m_stayAt : -1; }
    // The time the program's first window was mapped (a splash, or the main window), or -1.
    double firstAt() const { return m_firstAt; }
    // How many of the program's main windows went again after they were mapped.
    int replaced() const { return m_replaced; }

private:
    qint64 pidOf(Window w)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        qint64 pid = 0;
        if (XGetWindowProperty(m_display, w, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success && data) {
            if (format == 32 && count == 1)
                pid = qint64(*reinterpret_cast<unsigned long *>(data));
            XFree(data);
        }
        return pid;
    }

    QString titleOf(Window w)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        QString title;
        if (XGetWindowProperty(m_display, w, m_nameAtom, 0, 1024, False, m_utf8Atom, &type, &format, &count, &after, &data) == Success && data) {
            title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
            XFree(data);
        }
        if (title.isEmpty()) {
            char *name = nullptr;
            if (XFetchName(m_display, w, &name) && name) {
                title = QString::fromLocal8Bit(name);
                XFree(name);
            }
        }
        return title;
    }

    Display *m_display = nullptr;
    double m_firstAt = -1;
    Window m_stay = 0;
    double m_stayAt = -1;
    int m_replaced = 0;
    Atom m_pidAtom = None, m_nameAtom = None, m_utf8Atom = None;
};

// ---- Processes ----

// The process and every process below it.
std::vector<qint64> processTree(qint64 root)
{
    std::multimap<qint64, qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // "pid (name) state ppid ...": the name may hold spaces, so read after its last ')'.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.insert({fields[1].toLongLong(), pid});
    }
    std::vector<qint64> tree{root};
    for (size_t i = 0; i < tree.size(); ++i) {
        const auto range = children.equal_range(tree[i]);
        for (auto it = range.first; it != range.second; ++it)
            tree.push_back(it->second);
    }
    return tree;
}

double residentMiB(const std::vector<qint64> &pids)
{
    qint64 kib = 0;
    for (qint64 pid : pids) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                kib += line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return double(kib) / 1024.0;
}

bool alive(qint64 pid) { return ::kill(pid_t(pid), 0) == 0; }

// Ends the program (the program saves and quits on SIGTERM), then whatever of its own processes
// is left, each by its id.
void endProgram(QProcess &process)
{
    const std::vector<qint64> tree = processTree(process.processId());
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    QElapsedTimer t;
    t.start();
    for (qint64 pid : tree) {
        while (pid != tree.front() && alive(pid) && t.elapsed() < 3000)
            QThread::msleep(20);
        if (pid != tree.front() && alive(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// ---- One run of one target ----

struct Folders {
    QTemporaryDir root;
    QString config() const { return root.filePath(QStringLiteral("config")); }
};

QProcessEnvironment environmentFor(const Folders &f)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), f.config());
    env.insert(QStringLiteral("XDG_DATA_HOME"), f.root.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), f.root.filePath(QStringLiteral("cache")));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The embedded browser's sandbox cannot run as root.
    if (::geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    return env;
}

// The game operator's hosts and the others on two loopback servers (the browser refuses pages
// whose address names the operator's main site). The hosts section is whole, as after a first
// start: the measured start writes no settings.
// With silent hosts, every host of the program is the silent server instead.
struct Servers {
    FixtureHttpServer game{QHostAddress(QStringLiteral("127.0.0.2"))};
    FixtureHttpServer maker{QHostAddress(QStringLiteral("127.0.0.3"))};
    std::unique_ptr<ScriptedTcpServer> silent;

    QByteArray gameBase() const { return silent ? silentBase() : game.baseUrl().toLatin1(); }
    QByteArray makerBase() const { return silent ? silentBase() : maker.baseUrl().toLatin1(); }
    QByteArray silentBase() const { return "http://127.0.0.1:" + QByteArray::number(silent->port()); }
};

void writeSettings(const Folders &f, const Servers &servers)
{
    QDir().mkpath(f.config() + QStringLiteral("/Tavrola Portable"));
    QFile ini(f.config() + QStringLiteral("/Tavrola Portable/Tavrola Portable.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return;
    QByteArray text = "[hosts]\n";
    for (const char *key : {"gameweb", "gamehighscores"})
        text += QByteArray(key) + '=' + servers.gameBase() + '\n';
    for (const char *key : {"maker", "fansite", "imagehost"})
        text += QByteArray(key) + '=' + servers.makerBase() + '\n';
    for (const char *key : {"makerhosting", "imagehosthome"})
        text += QByteArray(key) + '=' + servers.makerBase() + '\n';
    text += "gameworlds=localhost:1\nfansitename=Fan Site\nimagehostname=Image Host\n";
    ini.write(text);
}

void runOnce(Target &target, MapWatcher &watcher, const Servers &servers, int settleMs)
{
    Folders folders;
    writeSettings(folders, servers);
    QString path = target.path;
    if (target.ownFolder) {
        // The program and its browser module.
        const QFileInfo program(target.path);
        const QString folder = folders.root.filePath(QStringLiteral("program"));
        QDir().mkpath(folder);
        for (const QString &name : {program.fileName(), QStringLiteral("tavrola-portable-browser.so")})
            if (QFileInfo::exists(program.dir().filePath(name)))
                QFile::copy(program.dir().filePath(name), folder + QLatin1Char('/') + name);
        path = folder + QLatin1Char('/') + program.fileName();
    }
    QProcess process;
    process.setProcessEnvironment(environmentFor(folders));
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString log = folders.root.filePath(QStringLiteral("output.log"));
    process.setStandardOutputFile(log);
    watcher.drain();
    QElapsedTimer clock;
    clock.start();
    process.start(path, target.arguments);
    if (!process.waitForStarted(10000)) {
        std::fprintf(stderr, "%s: does not start\n", qPrintable(target.path));
        return;
    }
    // Long enough for a start that waits out the transfers' own timeouts one after the other; the
    // main window is followed for a while after it is mapped, in case it is made again.
    watcher.begin();
    watcher.follow(process.processId(), target.titlePart, clock, 0, 150000);
    if (watcher.mainWindowAt() >= 0)
        watcher.follow(process.processId(), target.titlePart, clock, watcher.mainWindowAt() + kFollowMs, 150000);
    if (target.measureMemory) {
        watcher.follow(process.processId(), target.titlePart, clock, settleMs, 150000);
        target.rssMiB.push_back(residentMiB(processTree(process.processId())));
    }
    const double mapped = watcher.mainWindowAt();
    target.replaced += watcher.replaced();
    if (mapped < 0) {
        std::fprintf(stderr, "%s: no main window on the screen within 150 s; its output:\n", qPrintable(target.label));
        QFile output(log);
        if (output.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "%s\n", output.readAll().right(2000).constData());
    } else {
        target.mapMs.push_back(mapped);
        target.firstMs.push_back(watcher.firstAt());
    }
    endProgram(process);
    // The next start does not share the machine with this one's teardown.
    QThread::msleep(1000);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int rounds = 5;
    int settleMs = 10000;
    int latencyMs = 0;
    bool silentHosts = false;
    QStringList programs;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--latency-ms") && i + 1 < args.size())
            latencyMs = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--silent-hosts"))
            silentHosts = true;
        else if (args[i] == QLatin1String("--settle-ms") && i + 1 < args.size())
            settleMs = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--program") && i + 1 < args.size())
            programs << QFileInfo(args[++i]).absoluteFilePath();
    }
    if (programs.isEmpty()) {
        std::fprintf(stderr, "usage: startup_bench [--rounds N] [--settle-ms MS] [--latency-ms MS | --silent-hosts] --program PATH [--program PATH ...]\n");
        return 2;
    }
    MapWatcher watcher;
    if (!watcher.ok()) {
        std::fprintf(stderr, "no X display (DISPLAY=%s)\n", qgetenv("DISPLAY").constData());
        return 2;
    }

    // Every web host of the program: the update check says "no update", the news page and the
    // front page are small pages.
    Servers servers;
    if (silentHosts) {
        servers.silent = std::make_unique<ScriptedTcpServer>();
        servers.silent->answer(ScriptedAnswer::with(ScriptedAnswer::Mode::NeverAnswer));
    }
    const auto answer = [latencyMs](const QByteArray &body) {
        FixtureResponse r = FixtureResponse::ok(body);
        r.delayMs = latencyMs;
        return r;
    };
    servers.maker.route("/tavrolaportable/updateversion.txt", answer("1.0"));
    QByteArray news = "<html><head><title>News</title></head><body><h1>News</h1>";
    for (int i = 0; i < 40; ++i)
        news += "<p>News item " + QByteArray::number(i) + ": the worlds are open.</p>";
    news += "</body></html>";
    servers.maker.route("/pages/news.php", answer(news));
    servers.game.route("/title.ws", answer("There are currently 1,234 people playing<span class=\"newsdate\">1-Jan-2026</span>"
                                           "Title</dt><td style=\"vertical-align: top;\">Body</td><a href=\"/news\">more</a>"));
    const QString newsUrl = servers.maker.baseUrl() + QStringLiteral("/pages/news.php");

    const QString here = QCoreApplication::applicationDirPath();
    std::vector<Target> targets;
    for (const QString &program : programs)
        targets.push_back({program == programs.first() ? QStringLiteral("program") : QStringLiteral("program (") + program + QLatin1Char(')'),
                           program, {}, QStringLiteral("Hosted by Orvik"), true, true, {}, {}, {}, 0});
    targets.push_back({QStringLiteral("bare widget"), here + QStringLiteral("/startup_bare_widget"), {}, QStringLiteral("bare widget"), false, false, {}, {}, {}, 0});
    targets.push_back({QStringLiteral("bare web view"), here + QStringLiteral("/startup_bare_webview"), {newsUrl}, QStringLiteral("bare web view"), false, true, {}, {}, {}, 0});

    // A first start of each fills the file cache; it is not counted.
    for (Target &t : targets) {
        Target warm = t;
        warm.measureMemory = false;
        runOnce(warm, watcher, servers, settleMs);
    }
    for (int round = 0; round < rounds; ++round) {
        // Interleaved, and each round starts with another target.
        for (size_t k = 0; k < targets.size(); ++k) {
            Target &t = targets[(k + size_t(round)) % targets.size()];
            runOnce(t, watcher, servers, settleMs);
            std::fprintf(stderr, "round %d  %-14s mapped %7.1f ms\n", round + 1, qPrintable(t.label.left(14)),
                         t.mapMs.empty() ? -1.0 : t.mapMs.back());
        }
    }

    const Target &widget = targets[targets.size() - 2];
    const Target &webView = targets.back();
    const QByteArray hosts = silentHosts ? QByteArray("the program's web hosts take the connection and never answer")
                                         : "every web host answers after " + QByteArray::number(latencyMs) + " ms";
    std::printf("Start-up, %d rounds, medians (process start to its first window mapped and to the main\n"
                "window that stays mapped; resident memory of the process and its children %.0f s after start;\n"
                "%s)\n\n",
                rounds, settleMs / 1000.0, hosts.constData());
    std::printf("%-34s %12s %12s %14s\n", "", "first (ms)", "mapped (ms)", "resident (MiB)");
    for (const Target &t : targets) {
        if (t.measureMemory)
            std::printf("%-34s %12.1f %12.1f %14.1f\n", qPrintable(t.label.left(34)), median(t.firstMs), median(t.mapMs), median(t.rssMiB));
        else
            std::printf("%-34s %12.1f %12.1f %14s\n", qPrintable(t.label.left(34)), median(t.firstMs), median(t.mapMs), "-");
    }
    std::printf("\n");
    for (const Target &t : targets) {
        if (t.label.startsWith(QLatin1String("bare")))
            continue;
        std::printf("%s:\n", qPrintable(t.label));
        std::printf("  first window / bare widget: %.2fx\n", median(t.firstMs) / median(widget.mapMs));
        std::printf("  mapped / bare widget:    %.2fx\n", median(t.mapMs) / median(widget.mapMs));
        std::printf("  mapped / bare web view:  %.2fx\n", median(t.mapMs) / median(webView.mapMs));
        std::printf("  resident - bare web view: %+.1f MiB\n", median(t.rssMiB) - median(webView.rssMiB));
    }
    for (const Target &t : targets)
        if (t.replaced > 0)
            std::printf("%s: a main window went again after it was mapped, %d times in all\n", qPrintable(t.label), t.replaced);
    std::printf("bare web view mapped / bare widget: %.2fx\n", median(webView.mapMs) / median(widget.mapMs));
    return 0;
}
