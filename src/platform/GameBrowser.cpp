#include "platform/GameBrowser.h"

#include "platform/Http.h"
#include "platform/WebAddress.h"
#include "platform/WebEngineModule.h"
#include "runtime/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPointer>
#include <QWidget>
#include <dlfcn.h>
#include <memory>

// The browser engine draws through OpenGL contexts that share with the application's global
// context. Qt makes that context while the application starts when asked to
// (Qt::AA_ShareOpenGLContexts), which would cost the splash the graphics set-up; the program makes
// it here (prepareBrowserDrawing), with the functions the engine itself uses.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace platform {

namespace {

// The shared context; not valid where the display offers no OpenGL.
QOpenGLContext *makeSharedGlContext()
{
    if (QOpenGLContext *context = qt_gl_global_share_context())
        return context;
    // As Qt does at start: the context is set even when the display offers no OpenGL (the engine
    // then draws in software). It lives as long as the process.
    auto *context = new QOpenGLContext;
    context->create();
    qt_gl_set_global_share_context(context);
    return context;
}

// Before the engine starts (with the first browser): on a machine without a graphics device the
// engine draws in software instead of trying a GPU and complaining on the terminal, and the
// engine's start-up report of its OpenGL setup stays out of the terminal.
void prepareEngine()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const bool noGpu = QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
    if (noGpu && !flags.contains("--disable-gpu")) {
        flags += flags.isEmpty() ? "--disable-gpu" : " --disable-gpu";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    makeSharedGlContext();
}

// The module's entry point, loaded once: beside the program, else from the loader's search path
// (the build tree's tests and benchmarks find it there). nullptr, logged once, when it cannot be
// loaded.
webengine::CreateView engineEntry()
{
    static bool tried = false;
    static webengine::CreateView entry = nullptr;
    if (tried)
        return entry;
    tried = true;
    prepareEngine();
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(webengine::kModuleFileName);
    const QByteArray path = QFileInfo::exists(beside) ? QFile::encodeName(beside) : QByteArray(webengine::kModuleFileName);
    void *module = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (module)
        entry = reinterpret_cast<webengine::CreateView>(::dlsym(module, webengine::kCreateViewSymbol));
    if (!entry)
        vb::reportFailure(QStringLiteral("platform.createGameBrowser()"), QString::fromLocal8Bit(::dlerror()));
    return entry;
}

// The browser of the program: the engine's view, or an empty area when the engine is missing.
class WebEngineGameBrowser : public GameBrowser {
public:
    explicit WebEngineGameBrowser(QWidget *parent) : GameBrowser(parent)
    {
        if (const webengine::CreateView create = engineEntry()) {
            webengine::Hooks hooks;
            hooks.cancels = [this](const QUrl &url) { return cancelsNavigation(url); };
            hooks.progress = [this](int percent) { emit progressChange(percent); };
            hooks.complete = [this](const QUrl &url, bool ok) { emit documentComplete(url, ok); };
            m_view.reset(create(parent, std::move(hooks)));
        }
        m_widget = m_view ? m_view->widget() : new QWidget(parent);
        m_widget->setObjectName(QStringLiteral("webMain"));
    }

    QWidget *widget() override { return m_widget; }
    void navigate(const QUrl &address) override
    {
        if (!m_view)
            return;
        // A service that is not set shows an empty page, not the engine's network error page.
        m_view->navigate(isUnsetHost(address) ? QUrl(QStringLiteral("about:blank")) : address);
    }
    QUrl currentAddress() const override { return m_view ? m_view->currentAddress() : QUrl(); }

private:
    std::unique_ptr<webengine::View> m_view;
    QPointer<QWidget> m_widget;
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

void prepareBrowserDrawing() { makeSharedGlContext(); }

void readyWindowForBrowser(QWidget *window)
{
    // Where windows cannot draw through OpenGL (a display without it, a platform without a
    // screen) the browser draws in software and the window stays as it is.
    if (!makeSharedGlContext()->isValid())
        return;
    auto *marker = new QOpenGLWidget(window);
    marker->setObjectName(QStringLiteral("browserSurface"));
    marker->setGeometry(0, 0, 1, 1);
    marker->hide();
}

void setGameBrowserFactoryForTests(GameBrowserFactory factory) { factoryOverride() = std::move(factory); }

FakeGameBrowser::FakeGameBrowser(QWidget *parent) : GameBrowser(parent), m_widget(new QWidget(parent))
{
    m_widget->setObjectName(QStringLiteral("webMain"));
}

void FakeGameBrowser::navigate(const QUrl &address)
{
    if (!isBrowsableAddress(address) || cancelsNavigation(address)) {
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
