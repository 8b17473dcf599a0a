#pragma once
// Opening things with the desktop: web addresses in the default browser (absolute http and
// https addresses only), local files and folders in their programs, and the few programs the
// menus start, from a fixed table, without a shell. A ShellRecorder (tests) records instead.

#include <QString>
#include <QUrl>
#include <vector>

namespace platform {

// Returns false (and opens nothing) for anything but an absolute http or https address.
bool openWebAddress(const QUrl &url);
// Opens an existing local file or folder.
bool openLocalPath(const QString &path);
// Starts a program by its name in the program's table ("calc.exe", "notepad.exe", ...).
// Returns false for a name not in the table or a program that is not installed.
bool launchProgram(const QString &name);
// The Linux program a table name stands for; empty when none.
QString programFor(const QString &name);

bool isWebAddress(const QUrl &url);

class ShellRecorder {
public:
    struct Call {
        enum Kind { WebAddress, LocalPath, Program } kind;
        QString target;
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
