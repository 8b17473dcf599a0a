#include "platform/GameBrowser.h"

#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

namespace platform {

namespace {

class FilteringPage : public QWebEnginePage {
public:
    FilteringPage(QObject *parent, std::function<bool(const QUrl &)> cancels) : QWebEnginePage(parent), m_cancels(std::move(cancels)) {}

protected:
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
    }

    QWidget *widget() override { return m_view; }
    void navigate(const QUrl &address) override { m_view->load(address); }
    QUrl currentAddress() const override { return m_view->url(); }

private:
    QWebEngineView *m_view;
};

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
