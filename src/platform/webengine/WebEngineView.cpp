// The browser module (tavrola-portable-browser.so): a Qt WebEngine view behind the small View
// interface of platform/WebEngineModule.h.

#include "platform/WebEngineModule.h"
#include "platform/WebAddress.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

using platform::webengine::Hooks;

// Shows web addresses only (and the empty page), in every frame, whoever asks for them: the
// program or the page. Asks the owner before each page of the main frame; once the owner is gone
// it asks no one.
class FilteringPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    std::function<bool(const QUrl &)> cancels;

protected:
    // The pages' own console messages are theirs: the terminal stays quiet.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}

    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!platform::isBrowsableAddress(url))
            return false;
        return !(isMainFrame && cancels && cancels(url));
    }
};

class WebEngineView : public platform::webengine::View {
public:
    WebEngineView(QWidget *parent, Hooks hooks) : m_hooks(std::move(hooks))
    {
        m_view = new QWebEngineView(parent);
        m_page = new FilteringPage(m_view);
        m_page->cancels = m_hooks.cancels;
        m_view->setPage(m_page);
        // The connections end with this object (m_context), whatever becomes of the widget.
        QObject::connect(m_view, &QWebEngineView::loadProgress, &m_context, [this](int percent) {
            if (m_hooks.progress)
                m_hooks.progress(percent);
        });
        QObject::connect(m_view, &QWebEngineView::loadFinished, &m_context, [this](bool ok) {
            if (m_hooks.complete)
                m_hooks.complete(m_view->url(), ok);
        });
        // The page must be gone before the browser's profile, which the application releases as
        // it ends; the window that holds the view may outlive the event loop.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &m_context, [this] { delete m_view; });
    }

    ~WebEngineView() override
    {
        if (m_page)
            m_page->cancels = nullptr;
    }

    QWidget *widget() override { return m_view; }
    void navigate(const QUrl &address) override
    {
        if (m_view)
            m_view->load(address);
    }
    QUrl currentAddress() const override { return m_view ? m_view->url() : QUrl(); }

private:
    Hooks m_hooks;
    QPointer<QWebEngineView> m_view;
    QPointer<FilteringPage> m_page;
    QObject m_context;
};

} // namespace

extern "C" Q_DECL_EXPORT platform::webengine::View *tp_webengine_create_view(QWidget *parent, platform::webengine::Hooks hooks)
{
    return new WebEngineView(parent, std::move(hooks));
}
