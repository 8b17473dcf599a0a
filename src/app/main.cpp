// Creates the application and hands over to the start-up procedure.

#include "core/mdlFunctions.h"
#include "main_window/MainWindowForms.h"

#include <QApplication>
#include <QNetworkProxyFactory>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrola Portable"));
    QApplication::setOrganizationName(QStringLiteral("Tavrola Portable"));
    // Windows hide and show one another (splash, update, main); the program ends explicitly.
    QApplication::setQuitOnLastWindowClosed(false);
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    mdlFunctions::installErrorLog();
    mdlFunctions::registerCoreForms();
    registerMainWindowForms();
    mdlFunctions::Main();
    return app.exec();
}
