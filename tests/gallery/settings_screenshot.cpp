// Opens the main window and its settings window on an X server and saves a picture of the screen:
//   DISPLAY=:NN QT_QPA_PLATFORM=xcb settings_screenshot <file.png> refusal|dark
// refusal: the settings window's "800 x 600" chosen on a display that does not offer that size,
//          with the box that says so.
// dark:    both windows in a dark theme with light captions ("Midnight"), their boxes ticked.

#include "XServerGallery.h"
#include "platform/ScreenGrabber.h"
#include "tools/frmSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

bool saveScreen(const char *file)
{
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    return platform::screenGrabber().grabScreen().save(QString::fromLocal8Bit(file));
}

// The theme the window layout check also uses: light captions on dark blue panels.
bool writeMidnightTheme(const QTemporaryDir &programFolder)
{
    QDir(programFolder.path()).mkpath(QStringLiteral("Themes"));
    QFile file(QDir(programFolder.path()).filePath(QStringLiteral("Themes/Midnight.tvt")));
    return file.open(QIODevice::WriteOnly)
           && file.write("12623920\r\n4210752\r\n16777215\r\n65535\r\n4202528\r\n16777215\r\n3152400\r\n14729440\r\n8454143\r\n5251088\r\n") > 0;
}

} // namespace

int main(int argc, char **argv)
{
    XServerApp app(argc, argv);
    if (argc < 3)
        return 2;
    const bool dark = qstrcmp(argv[2], "dark") == 0;
    XServerGallery gallery("<html><body style='font:16px sans-serif;background:#eef'><h1>Tavrola Portable</h1>"
                           "<p>News of the program.</p></body></html>");
    if (dark) {
        if (!writeMidnightTheme(gallery.folder))
            return 7;
        mdlRuneScape::ThemeName = QStringLiteral("Midnight");
    }
    frmMain *w = gallery.openMainWindow(QColor(0xee, 0xee, 0xff));
    if (!w)
        return 3;
    if (dark) {
        w->cheDetail->setChecked(true);
        w->cheDisableWorlds->setChecked(true);
    }

    w->mnuOptions[4]->trigger(); // Settings (Ctrl+F2)
    auto *settings = qobject_cast<frmSettings *>(platform::Forms::loaded(QStringLiteral("frmSettings")));
    if (!settings || !QTest::qWaitForWindowExposed(settings, 30000))
        return 4;
    settings->move(120, 220);
    if (!QTest::qWaitFor([&] { return settings->frameGeometry().topLeft() == QPoint(120, 220); }, 30000))
        return 5;
    if (dark) {
        settings->cheHomeWorld->setChecked(true);
        return saveScreen(argv[1]) ? 0 : 1;
    }

    // The refusal box is modal: it is pictured and closed from the loop it runs.
    bool saved = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        watch.stop();
        saved = saveScreen(argv[1]);
        box->close();
    });
    watch.start(50);
    settings->mnuResolution[0]->trigger(); // "800 x 600"
    return saved ? 0 : 6;
}
