/*
 * Gives each test an empty temporary program folder and the start values of settings, hosts, links
 * and program choices. On destruction it unloads windows and restores the earlier folder. It also
 * reads files back from that folder, Errors.log among them.
 */
#include "TestSandbox.h"

#include "core/Hosts.h"
#include "core/Links.h"
#include "core/Settings.h"
#include "core/mdlFunctions.h"
#include "platform/Forms.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

// The earlier folder is read before setProgramFolder replaces it, so the destructor can put it
// back.
TestSandbox::TestSandbox() : m_previousFolder(platform::programFolder())
{
    platform::setProgramFolder(m_dir.path());
    platform::clearAllSettings();
    mdlRuneScape::resetSettingsGlobals();
    Hosts::set(Hosts::defaults());
    Links::set(Links::defaults());
    platform::setProgramSettings(platform::defaultProgramSettings());
    mdlFunctions::installErrorLog();
}

TestSandbox::~TestSandbox()
{
    platform::Forms::unloadAll();
    // Unloaded windows are deleted here, before the settings are cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::clearAllSettings();
    platform::setProgramFolder(m_previousFolder);
}

void TestSandbox::writeFile(const QString &relative, const QByteArray &bytes) const
{
    QFile f(path(relative));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TestSandbox::readFile(const QString &relative) const
{
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList TestSandbox::errorLogLines() const
{
    const QString text = QString::fromLatin1(readFile(QStringLiteral("Errors.log")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Errors.log ends each line with CRLF, so splitting leaves one empty string after the last
    // line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
