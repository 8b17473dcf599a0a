#pragma once
// The application of a window benchmark, with the program's surroundings: offscreen windows
// (unless a platform is asked for), the settings and the program folder in a temporary folder,
// the English locale, the error log, and windows that hide without ending the program.

#include "core/mdlFunctions.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

namespace bench {

// Made before the application: the settings path and the locale must be set first.
struct BenchFolder {
    BenchFolder()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.path());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    QTemporaryDir root;
};

class BenchApplication : private BenchFolder, public QApplication {
public:
    BenchApplication(int &argc, char **argv) : BenchFolder(), QApplication(argc, argv)
    {
        setQuitOnLastWindowClosed(false);
        platform::setProgramFolder(root.path());
        mdlFunctions::installErrorLog();
    }
};

} // namespace bench
