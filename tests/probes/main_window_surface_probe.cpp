// Run by the main window tests on an X server of their own: opens the main window as the program
// does (its own kind of application, no shared OpenGL context asked of Qt) and follows the
// window's native window from its first show until the browser has put its first page on the
// screen. Prints "one native window" when it stayed the same all along, else what happened to it,
// or "no OpenGL" when the display offers none (the window then stays as it is; nothing to follow).
// Exit codes: 0 when the page was shown, 2-5 when a step did not come within its ceiling.

#include "XServerGallery.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <cstdio>

namespace {

// Counts the native windows a window's handle loses and gains.
struct SurfaceWatch : QObject {
    int destroyed = 0;
    int created = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PlatformSurface) {
            if (static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
                ++destroyed;
            else
                ++created;
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    skins::useProgramStyle();
    if (QOpenGLContext context; !context.create()) {
        std::printf("no OpenGL\n");
        return 0;
    }
    const QColor page(0x20, 0x60, 0xa0);
    XServerGallery gallery("<html><body style='margin:0;background:" + page.name().toLatin1() + "'></body></html>");

    auto *w = platform::Forms::get<frmMain>(QStringLiteral("frmMain"));
    w->show();
    // show() made the native window; from here on it must stay.
    QWindow *handle = w->windowHandle();
    if (!handle)
        return 2;
    SurfaceWatch watch;
    handle->installEventFilter(&watch);
    const WId first = w->internalWinId();

    if (!QTest::qWaitForWindowExposed(w, 30000) || !QTest::qWaitFor([&] { return w->webMain != nullptr; }, 30000))
        return 3;
    if (!XServerGallery::waitForPage(w, QStringLiteral("/pages/news.php")))
        return 4;
    if (!XServerGallery::waitForColour(w, page))
        return 5;

    if (w->windowHandle() == handle && w->internalWinId() == first && watch.destroyed == 0 && watch.created == 0)
        std::printf("one native window\n");
    else
        std::printf("native window %s -> %s, %d destroyed, %d made\n", qPrintable(QString::number(first, 16)),
                    qPrintable(QString::number(w->internalWinId(), 16)), watch.destroyed, watch.created);
    return 0;
}
