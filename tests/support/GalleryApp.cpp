/*
 * Puts the settings store and the program folder under a temporary root: settings paths are set
 * while members are built, before the QApplication exists, and the style, font and folder are set
 * after it.
 */
#include "GalleryApp.h"

#include "platform/ProgramFolder.h"
#include "skins/Controls.h"
#include "skins/ProgramStyle.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace testsupport {

GalleryApp::Surroundings::Surroundings(const QTemporaryDir &root)
{
    // Test mode sends QStandardPaths locations to test folders, so the program's standard
    // locations stay apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.filePath(QStringLiteral("settings")));
}

GalleryApp::GalleryApp(int &argc, char **argv) : m_app(argc, argv)
{
    skins::useProgramStyle();
    QApplication::setFont(skins::programFont());
    QApplication::setQuitOnLastWindowClosed(false);
    const QString program = m_root.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    platform::setProgramFolder(program);
}

} // namespace testsupport
