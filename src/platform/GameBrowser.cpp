#include "platform/GameBrowser.h"

#include "platform/Http.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

namespace platform {

namespace {

class FilteringPage : public QWebEnginePage {
public:
    FilteringPage(QObject *parent, std::function<bool(const QUrl &)> cancels) : QWebEnginePage(parent), m_cancels(std::move(cancels)) {}

protected:
    // The pages' own console messages are theirs: the terminal stays quiet.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}

    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        return !(isMainFrame && m_cancels(url));
    }

private:
    std::function<bool(const QUrl &)> m_cancels;
};

class WebEngineGameBrowser : public GameBrowser {
public:
    explicit WebEngineGameBrowser(QWidget *parent) : GameBrowser(parent)
    {
        m_view = new QWebEngineView(parent);
        m_view->setObjectName(QStringLiteral("webMain"));
        m_view->setPage(new FilteringPage(m_view, [this](const QUrl &url) { return cancelsNavigation(url); }));
        connect(m_view, &QWebEngineView::loadProgress, this, &GameBrowser::progressChange);
        connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) { emit documentComplete(m_view->url(), ok); });
        // The page must be gone before the browser's profile, which the application releases as
        // it ends; the window that holds the view may outlive the event loop.
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { delete m_view; });
    }

    QWidget *widget() override { return m_view; }
    void navigate(const QUrl &address) override
    {
        if (!m_view)
            return;
        // A service that is not set shows an empty page, not the engine's network error page.
        m_view->load(isUnsetHost(address) ? QUrl(QStringLiteral("about:blank")) : address);
    }
    QUrl currentAddress() const override { return m_view ? m_view->url() : QUrl(); }

private:
    QPointer<QWebEngineView> m_view;
};

// Before the engine starts (with the first browser): on a machine without a graphics device the
// engine draws in software instead of trying a GPU and complaining on the terminal, and the
// engine's start-up report of its OpenGL setup stays out of the terminal.
void prepareEngine()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const bool noGpu = QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
    if (noGpu && !flags.contains("--disable-gpu")) {
        flags += flags.isEmpty() ? "--disable-gpu" : " --disable-gpu";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

GameBrowserFactory &factoryOverride()
{
    static GameBrowserFactory f;
    return f;
}

} // namespace

GameBrowser *createGameBrowser(QWidget *parent)
{
    if (factoryOverride())
        return factoryOverride()(parent);
    prepareEngine();
    return new WebEngineGameBrowser(parent);
}

void setGameBrowserFactoryForTests(GameBrowserFactory factory) { factoryOverride() = std::move(factory); }

FakeGameBrowser::FakeGameBrowser(QWidget *parent) : GameBrowser(parent), m_widget(new QWidget(parent))
{
    m_widget->setObjectName(QStringLiteral("webMain"));
}

void FakeGameBrowser::navigate(const QUrl &address)
{
    if (cancelsNavigation(address)) {
        refused.append(address);
        return;
    }
    navigations.append(address);
    m_current = address;
    emit progressChange(50);
    emit progressChange(100);
    emit documentComplete(address, true);
}

} // namespace platform
