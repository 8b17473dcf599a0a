// Creates the application and hands over to the start-up procedure.

#include "app/Startup.h"
#include "core/mdlFunctions.h"
#include "main_window/MainWindowForms.h"
#include "skins/SkinsForms.h"
#include "tools/ToolsForms.h"
#include "utilities/UtilitiesForms.h"

#include <QApplication>
#include <QNetworkProxyFactory>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Theme colours show the same on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setApplicationName(QStringLiteral("Tavrola Portable"));
    QApplication::setOrganizationName(QStringLiteral("Tavrola Portable"));
    // Windows hide and show one another (splash, update, main); the program ends explicitly.
    QApplication::setQuitOnLastWindowClosed(false);
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    mdlFunctions::installErrorLog();
    mdlFunctions::registerAppForms();
    mdlFunctions::registerSkinsForms();
    registerMainWindowForms();
    registerToolsForms();
    registerUtilitiesForms();
    mdlFunctions::Main();
    return app.exec();
}
