#pragma once
// The embedded web browser that shows the game's client page. Windows use this small interface;
// the program's browser is Qt WebEngine, tests may install a double that records navigations.
// It shows web addresses only (platform/WebAddress.h): any other navigation, the program's or the
// page's, is refused before the filter below is asked.

#include <QObject>
#include <QUrl>
#include <functional>

class QWidget;

namespace platform {

class GameBrowser : public QObject {
    Q_OBJECT
public:
    // Asked before every navigation, the program's own included; true cancels it.
    using BeforeNavigate = std::function<bool(const QUrl &address)>;

    using QObject::QObject;
    ~GameBrowser() override = default;

    // The widget to place in a window (position and size in pixels are set on it).
    virtual QWidget *widget() = 0;
    virtual void navigate(const QUrl &address) = 0;
    virtual QUrl currentAddress() const = 0;

    void setBeforeNavigate(BeforeNavigate filter) { m_beforeNavigate = std::move(filter); }

signals:
    // The page's load progressed (sent several times while a page loads).
    void progressChange(int percent);
    // The page finished loading.
    void documentComplete(const QUrl &address, bool ok);

protected:
    bool cancelsNavigation(const QUrl &address) const { return m_beforeNavigate && m_beforeNavigate(address); }

private:
    BeforeNavigate m_beforeNavigate;
};

using GameBrowserFactory = std::function<GameBrowser *(QWidget *parent)>;

// A new browser for a window; the factory a test installed, or the WebEngine browser.
GameBrowser *createGameBrowser(QWidget *parent);

// The OpenGL context the browser shares, made once: the graphics set-up, about a tenth of a second
// with a software renderer. The start makes it while the splash waits for the web; otherwise the
// first window readied for the browser (below), or the first browser, makes it.
void prepareBrowserDrawing();

// Readies a window that will hold the browser for it, before the window is first shown. The
// browser draws through OpenGL, and a window draws its children that do so only when its native
// window was made for it: a window first shown without this would have its native window made
// again when the browser came, and vanish from the screen for a moment. A hidden OpenGL child
// from the start makes the window that way at its first show (where the display offers OpenGL).
void readyWindowForBrowser(QWidget *window);
void setGameBrowserFactoryForTests(GameBrowserFactory factory);

// A browser that only records; navigate() refuses what the real one refuses (asking the filter)
// and, when allowed, reports progress and completion at once. For window tests.
class FakeGameBrowser : public GameBrowser {
    Q_OBJECT
public:
    explicit FakeGameBrowser(QWidget *parent);
    QWidget *widget() override { return m_widget; }
    void navigate(const QUrl &address) override;
    QUrl currentAddress() const override { return m_current; }

    QList<QUrl> navigations; // allowed ones
    QList<QUrl> refused;

private:
    QWidget *m_widget;
    QUrl m_current;
};

} // namespace platform
