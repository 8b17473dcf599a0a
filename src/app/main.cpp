// Creates the application and hands over to the start-up procedure.

#include "app/Startup.h"
#include "core/mdlFunctions.h"
#include "platform/Http.h"
#include "platform/FontSetUp.h"
#include "skins/Controls.h"
#include "skins/ProgramStyle.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Fonts are set up while the application connects to the display.
    platform::startFontSetUp();
    QApplication app(argc, argv);
    // Theme colours show the same on every desktop, ticks and dots readable in every theme.
    skins::useProgramStyle();
    // Every window is laid out in pixels for this font.
    QApplication::setFont(skins::programFont());
    QApplication::setApplicationName(QStringLiteral("Tavrola Portable"));
    QApplication::setOrganizationName(QStringLiteral("Tavrola Portable"));
    // Windows hide and show one another (splash, update, main); the program ends explicitly.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::useSystemProxy();

    mdlFunctions::installErrorLog();
    mdlFunctions::registerAllForms();
    mdlFunctions::Main();
    return app.exec();
}
