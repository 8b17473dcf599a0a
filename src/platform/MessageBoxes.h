#pragma once
// Message boxes with the program's icon and button styles. A MessageBoxScript (tests) answers
// boxes from a queue and records every box instead of showing it.

#include <QString>
#include <deque>
#include <vector>

namespace platform {

// None: a plain box without an icon.
enum class MsgIcon { Critical, Exclamation, Information, Question, None };
enum class MsgButtons { OK, YesNo };
enum class MsgAnswer { OK, Yes, No };

// An empty title shows the application's name.
MsgAnswer msgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title);

struct ShownBox {
    QString title;
    QString text;
    MsgIcon icon;
    MsgButtons buttons;
};

// While one exists, boxes are not shown: each takes the next queued answer (OK for an OK box,
// No for a Yes/No box when the queue is empty) and is recorded.
class MessageBoxScript {
public:
    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript &) = delete;
    MessageBoxScript &operator=(const MessageBoxScript &) = delete;

    void queue(MsgAnswer answer) { m_answers.push_back(answer); }
    const std::vector<ShownBox> &shown() const { return m_shown; }
    // Forgets the boxes shown and the answers not used yet.
    void clear()
    {
        m_shown.clear();
        m_answers.clear();
    }

    MsgAnswer answer(const ShownBox &box);

private:
    std::deque<MsgAnswer> m_answers;
    std::vector<ShownBox> m_shown;
    MessageBoxScript *m_previous = nullptr;
};

} // namespace platform
