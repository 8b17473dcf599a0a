#pragma once
// Sends events to controls from the middle of their window's destruction. The window is shown
// when it is deleted: its base destructor (after the window class's own destructor has run) hides
// it, and the first Hide event that reaches the trigger control runs `send`.

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

class SendDuringTeardown : public QObject {
public:
    SendDuringTeardown(QWidget *trigger, std::function<void()> send) : m_send(std::move(send)) { trigger->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && m_send) {
            const std::function<void()> send = std::move(m_send);
            m_send = nullptr;
            send();
        }
        return false;
    }

private:
    std::function<void()> m_send;
};
