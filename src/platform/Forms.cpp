#include "platform/Forms.h"
#include "runtime/EventLoop.h"
#include "runtime/VbError.h"

#include <QEvent>
#include <QHash>
#include <QMetaObject>
#include <QTimer>
#include <utility>
#include <vector>

namespace platform {

namespace {
struct Registry {
    QHash<QString, Forms::Factory> factories;
    std::vector<std::pair<QString, QPointer<QWidget>>> loaded;
};
Registry &registry()
{
    static Registry r;
    return r;
}
// Deletes the window once the event loop runs at its top level again: a handler of the window
// may be serving the event loop further down the stack, and must find its window alive.
void deleteWhenNoHandlerRuns(QPointer<QWidget> w)
{
    if (!w)
        return;
    if (!vb::servingEventLoop()) {
        w->deleteLater();
        return;
    }
    QTimer::singleShot(50, [w] { deleteWhenNoHandlerRuns(w); });
}

// Closing a window unloads it: the window's own close handler runs first (it may ask a question
// and keep the window open, or unload the window itself); a close it accepts unloads the window
// when it is still the loaded one. The filter is the window's child and goes with it.
class UnloadOnClose : public QObject {
public:
    UnloadOnClose(const QString &name, QWidget *window) : QObject(window), m_name(name) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || watched != parent())
            return false;
        QPointer<QObject> window = watched;
        // The window's own handling of the close, in place of the delivery this filter stops.
        static_cast<QObject *>(window.data())->event(event);
        if (window && event->isAccepted() && Forms::loaded(m_name) == window)
            Forms::unload(m_name);
        return true;
    }

private:
    QString m_name;
};

void dropDestroyed()
{
    auto &l = registry().loaded;
    std::erase_if(l, [](const auto &e) { return e.second.isNull(); });
}
} // namespace

void Forms::registerForm(const QString &name, Factory factory) { registry().factories.insert(name, std::move(factory)); }
void Forms::unregisterForm(const QString &name) { registry().factories.remove(name); }
bool Forms::isRegistered(const QString &name) { return registry().factories.contains(name); }

QStringList Forms::registeredNames()
{
    QStringList names = registry().factories.keys();
    names.sort();
    return names;
}

QWidget *Forms::loaded(const QString &name)
{
    dropDestroyed();
    for (const auto &e : registry().loaded)
        if (e.first == name)
            return e.second.data();
    return nullptr;
}

QWidget *Forms::get(const QString &name)
{
    if (QWidget *w = loaded(name))
        return w;
    const auto it = registry().factories.constFind(name);
    if (it == registry().factories.constEnd()) {
        // The caller handles the missing window; the log says which one it was.
        vb::reportFailure(vb::procText("Forms.Load", name), QStringLiteral("No such window is registered"));
        return nullptr;
    }
    // The factory builds the window; it is registered before its load handler runs, so a load
    // handler that reaches its own window (or another window that reaches it) gets this one.
    QWidget *w = (*it)();
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    registry().loaded.emplace_back(name, w);
    w->installEventFilter(new UnloadOnClose(name, w));
    QPointer<QWidget> guard(w);
    if (w->metaObject()->indexOfMethod("Form_Load()") >= 0)
        QMetaObject::invokeMethod(w, "Form_Load", Qt::DirectConnection);
    return guard.data();
}

QStringList Forms::loadedNames()
{
    dropDestroyed();
    QStringList names;
    for (const auto &e : registry().loaded)
        names << e.first;
    return names;
}

void Forms::unload(const QString &name)
{
    dropDestroyed();
    auto &l = registry().loaded;
    for (auto it = l.begin(); it != l.end(); ++it) {
        if (it->first != name)
            continue;
        QPointer<QWidget> w = it->second;
        l.erase(it);
        if (w) {
            w->hide();
            deleteWhenNoHandlerRuns(w);
        }
        return;
    }
}

void Forms::unloadAll()
{
    const QStringList names = loadedNames();
    for (const QString &n : names)
        unload(n);
}

} // namespace platform
