/*
 * Carries out desktop actions (web addresses, local paths and the table's programs) or, while a
 * ShellRecorder lives, records them instead. Each recorder saves the active one and puts it back
 * on destruction, so recorders nest when they end in reverse order. launchProgram maps a Windows
 * program name through kPrograms. It tries the user's choice from chosenPrograms, then each
 * candidate found on the PATH, and for notepad last an empty temporary file handed to xdg-open.
 * explorer.exe opens the program folder instead. Failures return false and give a reason that
 * names what was tried.
 */
#include "platform/Shell.h"

#include "platform/ProgramFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace platform {

namespace {
ShellRecorder *&activeRecorder()
{
    static ShellRecorder *r = nullptr;
    return r;
}

ProgramSettings &chosenPrograms()
{
    static ProgramSettings p = defaultProgramSettings();
    return p;
}

// What stands for one Windows program: the user's choice, then the candidates in order.
struct ProgramEntry {
    const char *name;
    const char *key; // its key in the programs section
    // The ProgramSettings member that holds the user's choice, read through chosenPrograms().
    QString ProgramSettings::*choice;
    // Up to four executable names, tried in order; a nullptr ends the list early.
    const char *candidates[4];
    // The last resort: an empty text file opened in the desktop's text editor through xdg-open.
    bool newTextFileLast;
};

// messenger has no candidates, so without a chosen program it fails with the "No program is set"
// reason.
constexpr ProgramEntry kPrograms[] = {
    {"calc.exe", "calculator", &ProgramSettings::calculator, {"gnome-calculator", "kcalc", "galculator", "xcalc"}, false},
    {"mspaint.exe", "paint", &ProgramSettings::paint, {"kolourpaint", "pinta", "gimp", nullptr}, false},
    {"msnmsgr.exe", "messenger", &ProgramSettings::messenger, {nullptr, nullptr, nullptr, nullptr}, false},
    {"notepad.exe", "notepad", &ProgramSettings::notepad, {"gedit", "kate", "mousepad", "xed"}, true},
};

const ProgramEntry *entryFor(const QString &name)
{
    for (const ProgramEntry &e : kPrograms)
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

bool isExplorer(const QString &name) { return name.compare(QLatin1String("explorer.exe"), Qt::CaseInsensitive) == 0; }

// Starts the program detached, with no shell to parse the arguments; under a recorder it only
// records the call and reports success.
bool startProgram(const QString &program, const QStringList &arguments)
{
    if (ShellRecorder *r = activeRecorder()) {
        r->record({ShellRecorder::Call::Program, program, arguments});
        return true;
    }
    return QProcess::startDetached(program, arguments);
}

// A new empty text file of our own (created exclusively, readable only by the user).
QString newTextFile()
{
    // QTemporaryFile replaces XXXXXX with unique characters; with auto-remove off, the file
    // outlives this object so the editor can open it.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/Untitled-XXXXXX.txt"));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    return file.fileName();
}
} // namespace

// Makes this recorder the active one until it is destroyed.
ShellRecorder::ShellRecorder() : m_previous(activeRecorder()) { activeRecorder() = this; }
ShellRecorder::~ShellRecorder() { activeRecorder() = m_previous; }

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
    // A missing path returns false without being recorded, even under a recorder.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    if (ShellRecorder *r = activeRecorder()) {
        r->record({ShellRecorder::Call::LocalPath, path});
        return true;
    }
    // The path is made absolute first, because a file URL needs an absolute path.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

ProgramSettings defaultProgramSettings() { return {}; }
void setProgramSettings(const ProgramSettings &programs) { chosenPrograms() = programs; }
const ProgramSettings &programSettings() { return chosenPrograms(); }

bool isTableProgram(const QString &name) { return entryFor(name) || isExplorer(name); }

bool launchProgram(const QString &name, QString *failure)
{
    auto fail = [&](const QString &why) {
        if (failure)
            *failure = why;
        return false;
    };
    if (isExplorer(name)) {
        if (!openLocalPath(programFolder()))
            return fail(QStringLiteral("The program folder could not be opened"));
        return true;
    }
    const ProgramEntry *entry = entryFor(name);
    if (!entry)
        return fail(name + QStringLiteral(" is not a program the menus start"));

    QStringList tried;
    // Blanks around the choice are ignored; a choice made only of blanks counts as none.
    const QString chosen = (chosenPrograms().*(entry->choice)).trimmed();
    if (!chosen.isEmpty()) {
        tried << chosen;
        const QString found = QStandardPaths::findExecutable(chosen);
        // A chosen program that is not on the PATH is no failure yet: the candidates are tried
        // next, and the choice stays in the tried list.
        if (!found.isEmpty())
            return startProgram(found, {}) || fail(QStringLiteral("%1 could not be started").arg(found));
    }
    for (const char *candidate : entry->candidates) {
        if (!candidate)
            break;
        tried << QString::fromLatin1(candidate);
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(candidate));
        // Only the first candidate found is started; if it cannot start, the later candidates are
        // not tried.
        if (!found.isEmpty())
            return startProgram(found, {}) || fail(QStringLiteral("%1 could not be started").arg(found));
    }
    if (entry->newTextFileLast) {
        tried << QStringLiteral("xdg-open");
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (!opener.isEmpty()) {
            const QString file = newTextFile();
            if (file.isEmpty())
                return fail(QStringLiteral("No new text file could be made for the text editor"));
            return startProgram(opener, {file}) || fail(QStringLiteral("%1 could not be started").arg(opener));
        }
    }
    // tried is empty only for an entry with no choice, no candidates and no text-file fallback,
    // such as messenger.
    if (tried.isEmpty())
        return fail(QStringLiteral("No program is set for %1 (key %2 of the programs section)").arg(name, QLatin1String(entry->key)));
    // Example: notepad with no choice and nothing installed ends with "tried gedit, kate,
    // mousepad, xed, xdg-open".
    return fail(QStringLiteral("No program for %1 is installed (tried %2)").arg(name, tried.join(QStringLiteral(", "))));
}

} // namespace platform
