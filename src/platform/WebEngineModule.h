#pragma once
// The browser engine lives in a module of its own beside the program
// (tavrola-portable-browser.so), loaded when the first game browser is made: the engine's many
// libraries cost the program's start nothing. The program (platform/GameBrowser.cpp) and the
// module (platform/webengine/) meet only through this header: no engine type crosses it.

#include <QUrl>
#include <functional>

class QWidget;

namespace platform::webengine {

// What the view tells its owner.
struct Hooks {
    std::function<bool(const QUrl &address)> cancels;     // asked before each page of the main frame; true refuses it
    std::function<void(int percent)> progress;             // the page's load progressed
    std::function<void(const QUrl &address, bool ok)> complete; // the page finished loading
};

// One page view. Its widget is a child of the parent it was made on (and goes with it); deleting
// the View ends its hooks but leaves the widget to its parent.
class View {
public:
    virtual ~View() = default;
    virtual QWidget *widget() = 0;
    virtual void navigate(const QUrl &address) = 0;
    virtual QUrl currentAddress() const = 0;
};

using CreateView = View *(*)(QWidget *parent, Hooks hooks);

// The module's file name and its one entry point, of type CreateView.
inline constexpr const char *kModuleFileName = "tavrola-portable-browser.so";
inline constexpr const char *kCreateViewSymbol = "tp_webengine_create_view";

} // namespace platform::webengine
