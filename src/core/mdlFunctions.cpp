#include "core/mdlFunctions.h"

#include "platform/Http.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "runtime/DateTime.h"
#include "runtime/EventLoop.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSaveFile>
#include <algorithm>

namespace mdlFunctions {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The longest procedure text the log keeps.
constexpr qsizetype kMaxLoggedProcText = 200;

// A procedure text or description keeps to one log line.
QString oneLine(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return s;
}
} // namespace

namespace {
// The log's own box has been shown since the log was installed.
bool g_logFailureShown = false;
} // namespace

QString ErrorLogPath() { return platform::programPath(QStringLiteral("Errors.log")); }

void LogError(const QString &procText, const QString &description)
{
    // A procedure text may carry a whole reply page: the log keeps its start.
    const QString line = QLatin1Char('[') + vb::GeneralDate(QDateTime::currentDateTime()) + QStringLiteral("]: Error in procedure ") +
                         oneLine(procText.left(kMaxLoggedProcText)) + QStringLiteral(": ") + oneLine(description) + kCrLf;
    QFile log(ErrorLogPath());
    int failedStep = 0;
    QString failure;
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        failedStep = 1;
        failure = log.errorString();
    } else {
        const QByteArray bytes = vb::toAnsi(line);
        if (log.write(bytes) != bytes.size() || !log.flush()) {
            failedStep = 2;
            failure = log.errorString();
        }
        log.close();
    }
    // The box is shown for the first failure to write the log; later ones are passed over, so a
    // log that cannot be written does not stop the user at every failure.
    if (failedStep != 0 && !g_logFailureShown) {
        g_logFailureShown = true;
        platform::msgBox(QStringLiteral("Error while logging program error! (proc: ") + procText + QStringLiteral(" error: ") + description +
                             QStringLiteral(") in mdlRandom.LogError() on line ") + QString::number(failedStep) + QStringLiteral(": ") + failure,
                         platform::MsgButtons::OK, platform::MsgIcon::Critical, QStringLiteral("Error"));
    }
}

void installErrorLog()
{
    g_logFailureShown = false;
    vb::setFailureSink(&LogError);
}

bool PageNotFound(const QString &reply)
{
    return vb::Trim(reply).isEmpty() || vb::LCaseAscii(reply).contains(QLatin1String("page not found"));
}

QString GetHTMLFromURL(const QUrl &address)
{
    const platform::HttpResult r = platform::httpGet(address, QByteArray(UserAgent));
    switch (r.outcome) {
    case platform::HttpOutcome::Ok:
        return vb::fromAnsi(r.body);
    case platform::HttpOutcome::Broken:
        LogError(vb::procText("mdlFunctions.GetHTMLFromURL", address.toString(QUrl::FullyEncoded)), r.errorText);
        return QString();
    case platform::HttpOutcome::NoConnection:
    case platform::HttpOutcome::HttpError:
        break;
    }
    return QString();
}

QString GetHTMLFromURL(const QString &address) { return GetHTMLFromURL(QUrl(address)); }

void PrefetchHTML(const QUrl &address) { platform::prefetch(address, QByteArray(UserAgent)); }

namespace {
// A plain file name inside its folder: no separators of either kind, not "." or "..".
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\'));
}

// Whether a path lies in the folder or below it, links resolved; false for a missing path.
bool liesIn(const QString &path, const QString &folder)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return !resolved.isEmpty() && !folder.isEmpty() && (resolved == folder || resolved.startsWith(folder + QLatin1Char('/')));
}

// Downloads go to the program folder (the picture cache lives there) and nowhere else: a plain
// file name, no ".." on the way, in an existing folder inside the program folder. (The download
// itself refuses a link at the file's name.)
bool isDownloadTarget(const QString &localFile)
{
    const QFileInfo info(localFile);
    if (!isPlainFileName(info.fileName()) || localFile.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return false;
    return liesIn(info.absolutePath(), QFileInfo(platform::programFolder()).canonicalFilePath());
}
} // namespace

void DownloadFileFromURL(const QString &address, const QString &localFile)
{
    vb::Procedure proc("mdlFunctions.DownloadFileFromURL", address, localFile);
    proc.step([&] {
        if (!isDownloadTarget(localFile))
            vb::raise("Bad file name or number");
        const platform::HttpResult r = platform::downloadToFile(QUrl(address), localFile, QByteArray(UserAgent),
                                                                platform::kDefaultTransferTimeoutMs, platform::kMaxPageBytes);
        if (r.outcome == platform::HttpOutcome::Broken)
            throw vb::VbError(r.errorText);
    });
}

bool SaveFile(const QString &path, const QString &content)
{
    vb::Procedure proc("mdlFunctions.SaveFile", path);
    return proc.step([&] {
        QSaveFile file(path);
        // Unbuffered, so a short write shows at once and the old file stays.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw vb::VbError(file.errorString());
        const QByteArray bytes = vb::toAnsi(content + kCrLf);
        if (file.write(bytes) != bytes.size()) {
            file.cancelWriting();
            throw vb::VbError(file.errorString());
        }
        if (!file.commit())
            throw vb::VbError(file.errorString());
    });
}

QString LoadFile(const QString &path)
{
    if (!FileExists(path))
        return QString();
    QString result;
    vb::Procedure proc("mdlFunctions.LoadFile", path);
    proc.step([&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw vb::VbError(file.errorString());
        const QString text = vb::fromAnsi(file.readAll());
        const QStringView all(text);
        // One pass over the lines. A line ends with LF (a CR before it goes with it); what follows
        // the final line end is a last line unless it is empty. Leading blank lines are skipped.
        // The window stays responsive without serving the event loop after every line.
        bool started = false;
        for (qsizetype start = 0;;) {
            const qsizetype lineEnd = all.indexOf(u'\n', start);
            const bool last = lineEnd < 0;
            QStringView line = all.sliced(start, (last ? all.size() : lineEnd) - start);
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (last && line.isEmpty())
                break;
            vb::serveEventLoopPaced();
            if (started) {
                result += kCrLf;
                result += line;
            } else if (!std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' '; })) {
                result.reserve(all.size() - start);
                result.append(line);
                started = true;
            }
            if (last)
                break;
            start = lineEnd + 1;
        }
    });
    return result;
}

bool FileExists(const QString &path) { return !path.isEmpty() && QFileInfo::exists(path); }

void OpenURL(const QString &target, QWidget *)
{
    const QUrl url(target, QUrl::StrictMode);
    if (platform::isWebAddress(url)) {
        platform::openWebAddress(url);
        return;
    }
    if (platform::isTableProgram(target)) {
        platform::launchProgram(target);
        return;
    }
    if (FileExists(target))
        platform::openLocalPath(target);
}

void OpenFile(const QString &path, QWidget *window, bool checkExists)
{
    vb::Procedure proc("mdlFunctions.OpenFile", path, window ? window->objectName() : QString(), checkExists);
    proc.step([&] {
        if (checkExists && !FileExists(path))
            return;
        OpenURL(path, window);
    });
}

QString StripAMP(const QString &text, bool caption)
{
    QString result = text;
    result.replace(QLatin1String("&amp;"), caption ? QLatin1String("&&") : QLatin1String("&"));
    return result;
}

void NumbersOnly(int &keyAscii)
{
    if (keyAscii != 8 && (keyAscii < '0' || keyAscii > '9'))
        keyAscii = 0;
}

void NoInvalidFileChars(int &keyAscii)
{
    switch (keyAscii) {
    case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        keyAscii = 0;
        break;
    default:
        break;
    }
}

namespace {
// Swallows typed characters that a filter turns into 0. Keys that type nothing (arrows,
// Delete) and control characters (Backspace, Enter, Ctrl+C/V/X) reach the text box.
class KeyFilter : public QObject {
public:
    KeyFilter(QObject *parent, void (*filter)(int &)) : QObject(parent), m_filter(filter) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            int code = platform::keyAscii(*static_cast<QKeyEvent *>(event));
            // Return and Backspace are not typed characters: they pass.
            if (code >= 32) {
                m_filter(code);
                if (code == 0)
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void (*m_filter)(int &);
};
} // namespace

void installNumbersOnly(QLineEdit *box) { box->installEventFilter(new KeyFilter(box, &NumbersOnly)); }
void installNoInvalidFileChars(QLineEdit *box) { box->installEventFilter(new KeyFilter(box, &NoInvalidFileChars)); }

} // namespace mdlFunctions
