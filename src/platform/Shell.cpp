#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {
ShellRecorder *&activeRecorder()
{
    static ShellRecorder *r = nullptr;
    return r;
}

struct ProgramEntry {
    const char *name;
    const char *candidates[4];
};

// The programs the menus start, by their original names, and what stands for them here.
constexpr ProgramEntry kPrograms[] = {
    {"calc.exe", {"gnome-calculator", "kcalc", "galculator", "xcalc"}},
    {"mspaint.exe", {"kolourpaint", "pinta", "gimp", nullptr}},
    {"notepad.exe", {"gnome-text-editor", "gedit", "kate", "mousepad"}},
    {"explorer.exe", {"xdg-open", nullptr, nullptr, nullptr}},
};
} // namespace

ShellRecorder::ShellRecorder() : m_previous(activeRecorder()) { activeRecorder() = this; }
ShellRecorder::~ShellRecorder() { activeRecorder() = m_previous; }

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool openWebAddress(const QUrl &url)
{
    if (!isWebAddress(url))
        return false;
    if (ShellRecorder *r = activeRecorder()) {
        r->record({ShellRecorder::Call::WebAddress, url.toString()});
        return true;
    }
    return QDesktopServices::openUrl(url);
}

bool openLocalPath(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    if (ShellRecorder *r = activeRecorder()) {
        r->record({ShellRecorder::Call::LocalPath, path});
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString programFor(const QString &name)
{
    for (const ProgramEntry &e : kPrograms) {
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) != 0)
            continue;
        for (const char *c : e.candidates) {
            if (!c)
                break;
            const QString found = QStandardPaths::findExecutable(QString::fromLatin1(c));
            if (!found.isEmpty())
                return found;
        }
    }
    return QString();
}

bool launchProgram(const QString &name)
{
    bool known = false;
    for (const ProgramEntry &e : kPrograms)
        known = known || name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0;
    if (!known)
        return false;
    if (ShellRecorder *r = activeRecorder()) {
        r->record({ShellRecorder::Call::Program, name.toLower()});
        return true;
    }
    const QString program = programFor(name);
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {});
}

} // namespace platform
