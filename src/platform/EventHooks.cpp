#include "platform/EventHooks.h"

#include <QEvent>
#include <QHash>

namespace platform {

// One filter object for all the owner's hooks, installed on every hooked control.
class EventHooks::Filter : public QObject {
public:
    QHash<QObject *, Handler> handlers;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto it = handlers.constFind(watched);
        if (it == handlers.constEnd())
            return false;
        // A copy: the handler may remove the hooks while it runs.
        const Handler handler = it.value();
        return handler(watched, event);
    }
};

EventHooks::EventHooks() : m_filter(std::make_unique<Filter>()) {}

EventHooks::~EventHooks() { removeAll(); }

void EventHooks::add(QObject *watched, Handler handler)
{
    if (!m_filter->handlers.contains(watched)) {
        watched->installEventFilter(m_filter.get());
        QObject::connect(watched, &QObject::destroyed, m_filter.get(), [filter = m_filter.get()](QObject *gone) { filter->handlers.remove(gone); });
    }
    m_filter->handlers.insert(watched, std::move(handler));
}

void EventHooks::removeAll()
{
    for (auto it = m_filter->handlers.cbegin(); it != m_filter->handlers.cend(); ++it) {
        it.key()->removeEventFilter(m_filter.get());
        QObject::disconnect(it.key(), &QObject::destroyed, m_filter.get(), nullptr);
    }
    m_filter->handlers.clear();
}

} // namespace platform
