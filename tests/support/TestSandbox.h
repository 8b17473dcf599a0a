#pragma once
// A fresh program folder and settings store for one test, with the settings globals, the host
// and link settings, the program choices and the window registry back at their start values,
// and boxes and shell calls recorded instead of shown.

#include "platform/MessageBoxes.h"
#include "platform/Shell.h"

#include <QStringList>
#include <QTemporaryDir>

class TestSandbox {
public:
    TestSandbox();
    ~TestSandbox();

    QString folder() const { return m_dir.path(); }
    QString path(const QString &relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

    // Writes bytes into a file of the program folder.
    void writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;

    // The lines of Errors.log (without line ends).
    QStringList errorLogLines() const;

    platform::MessageBoxScript boxes;
    platform::ShellRecorder shell;

private:
    QTemporaryDir m_dir;
    QString m_previousFolder;
};
