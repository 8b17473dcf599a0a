// The one main of every test program: an offscreen application with a pinned locale, the
// settings store and the program folder in a fresh temporary folder, and the error log installed.

#include "core/mdlFunctions.h"
#include "platform/ProgramFolder.h"
#include "skins/Controls.h"
#include "skins/ProgramStyle.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Loopback requests never go through a proxy of the machine.
    for (const char *v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(v);

    // The embedded browser: no GPU, no background connections of its own.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking --disable-component-update --no-first-run --disable-sync");

    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir root;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.path() + QStringLiteral("/settings"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The windows in the program's style and font, as the user sees them.
    skins::useProgramStyle();
    QApplication::setFont(skins::programFont());

    QDir().mkpath(root.path() + QStringLiteral("/program"));
    platform::setProgramFolder(root.path() + QStringLiteral("/program"));
    mdlFunctions::installErrorLog();

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
