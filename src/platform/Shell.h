#pragma once
// Opening things with the desktop: web addresses in the default browser (absolute http and
// https addresses only), local files and folders in their programs, and the few programs the
// menus start, by their Windows names, from a fixed table of Linux programs, without a shell.
// A ShellRecorder (tests) records instead.

#include "platform/WebAddress.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace platform {

// Returns false (and opens nothing) for anything but an absolute http or https address.
bool openWebAddress(const QUrl &url);
// Opens an existing local file or folder.
bool openLocalPath(const QString &path);

// The programs the menus start, chosen by the user in the "programs" section of the settings
// (read at start); an empty choice takes the table's candidates.
struct ProgramSettings {
    QString calculator; // stands for calc.exe
    QString paint;      // mspaint.exe
    QString messenger;  // msnmsgr.exe: no Linux program stands for it unless one is chosen
    QString notepad;    // notepad.exe
};
inline constexpr const char *ProgramsSection = "programs";
ProgramSettings defaultProgramSettings();
void setProgramSettings(const ProgramSettings &programs);
const ProgramSettings &programSettings();

// Whether a name is one of the table's Windows program names ("calc.exe", "mspaint.exe",
// "msnmsgr.exe", "notepad.exe", "explorer.exe"; any letter case).
bool isTableProgram(const QString &name);
// Starts what stands for a table name: the chosen program, else the first of its candidates
// found on the PATH, with its arguments and without a shell; "explorer.exe" opens the program
// folder in the file manager. False, with the reason in `failure`, when the name is not in the
// table or nothing that stands for it is installed.
bool launchProgram(const QString &name, QString *failure = nullptr);

class ShellRecorder {
public:
    struct Call {
        enum Kind { WebAddress, LocalPath, Program } kind;
        // The address, the path, or the program's full path.
        QString target;
        QStringList arguments = {};
    };
    ShellRecorder();
    ~ShellRecorder();
    ShellRecorder(const ShellRecorder &) = delete;
    ShellRecorder &operator=(const ShellRecorder &) = delete;
    const std::vector<Call> &calls() const { return m_calls; }
    void record(Call c) { m_calls.push_back(std::move(c)); }

private:
    std::vector<Call> m_calls;
    ShellRecorder *m_previous = nullptr;
};

} // namespace platform
