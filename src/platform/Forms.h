#pragma once
// The window registry: each window exists at most once, is created on first use by the factory
// registered under its name, and the loaded windows can be walked. Unloading hides the window and
// deletes it later from the top level of the event loop, never while one of its handlers may be
// serving the event loop further down the stack.
// Closing a window (its close box, close()) unloads it once its own close handler has accepted.
// A window's load handler is its slot (or Q_INVOKABLE) `Form_Load()`, run once right after the
// window is created and registered.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace platform {

class Forms {
public:
    using Factory = std::function<QWidget *()>;

    // The program registers each window class once at start; tests may register their own.
    static void registerForm(const QString &name, Factory factory);
    static void unregisterForm(const QString &name);
    static bool isRegistered(const QString &name);
    // Names of every registered window, sorted.
    static QStringList registeredNames();

    // The loaded window, created (loaded) on first use; nullptr when no factory is registered
    // (a failure reported to the failure sink; the caller goes on without the window).
    static QWidget *get(const QString &name);
    template <class T>
    static T *get(const QString &name) { return qobject_cast<T *>(get(name)); }

    // The loaded window or nullptr; never creates one.
    static QWidget *loaded(const QString &name);
    static bool isLoaded(const QString &name) { return loaded(name) != nullptr; }

    // Names of the loaded windows, in the order they were loaded.
    static QStringList loadedNames();

    // Hides the window, forgets it and deletes it later; the next get() loads it anew.
    static void unload(const QString &name);
    // Unloads every loaded window (tests).
    static void unloadAll();
};

} // namespace platform
