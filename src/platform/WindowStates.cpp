#include "platform/WindowStates.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

// How long after a recreation or a show a maximized state the window system drops counts as
// dropped by the recreation (a user who un-maximizes the window does so later).
int &recreationSpanMs()
{
    static int ms = 1000;
    return ms;
}

class KeepMaximized : public QObject {
public:
    explicit KeepMaximized(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        // The native window is recreated while it is being shown (or later): the state the
        // window had then is the one it keeps.
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) {
            m_maximizedBefore = m_window->windowState().testFlag(Qt::WindowMaximized);
            m_recreatedAt.start();
        } else if (event->type() == QEvent::WindowStateChange && event->spontaneous() && m_maximizedBefore && m_recreatedAt.isValid() &&
                   m_recreatedAt.elapsed() < recreationSpanMs()) {
            // Reported by the window system (the program's own state changes are not
            // spontaneous), right after the window appeared.
            const Qt::WindowStates state = m_window->windowState();
            if (!state.testFlag(Qt::WindowMaximized) && !state.testFlag(Qt::WindowMinimized)) {
                // Once the window system is done with the new window.
                QPointer<QWidget> window = m_window;
                QTimer::singleShot(0, this, [window] {
                    if (window && window->isVisible())
                        window->setWindowState(window->windowState() | Qt::WindowMaximized);
                });
            }
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_maximizedBefore = false;
    QElapsedTimer m_recreatedAt;
};

} // namespace

void setRecreationSpan(int ms) { recreationSpanMs() = ms; }

void openMaximized(QWidget *window)
{
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    constexpr const char *kKept = "tpKeepMaximized";
    if (!window->property(kKept).toBool()) {
        window->setProperty(kKept, true);
        new KeepMaximized(window);
    }
}

} // namespace platform
