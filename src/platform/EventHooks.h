#pragma once
// Event hooks on controls whose handlers belong to another object (a panel, or a window's own
// handler called through a control). The owner holds an EventHooks as a member, so its hooks end
// when the owner's destructor runs: before the owner's controls are destroyed. While a window is
// torn down its controls still receive focus, hide and deactivation events; none of them reaches
// a handler of an owner that is half destroyed.
//
// A host window that owns panels deletes them first in its destructor, so the panels' hooks end
// before any of the host's controls go.

#include <QObject>
#include <functional>
#include <memory>

class QEvent;

namespace platform {

class EventHooks {
public:
    // Runs before the control handles the event; true stops the event there.
    using Handler = std::function<bool(QObject *watched, QEvent *event)>;

    EventHooks();
    ~EventHooks();
    EventHooks(const EventHooks &) = delete;
    EventHooks &operator=(const EventHooks &) = delete;

    // Hooks watched (one handler per control; a second add replaces the first).
    void add(QObject *watched, Handler handler);
    // Removes every hook now.
    void removeAll();

private:
    class Filter;
    std::unique_ptr<Filter> m_filter;
};

} // namespace platform
