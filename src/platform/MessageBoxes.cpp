/*
 * Shows message boxes through QMessageBox unless a MessageBoxScript is active; an active script
 * records the box and supplies the answer instead. Scripts form a stack through a single static
 * pointer.
 */
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {
MessageBoxScript *&activeScript()
{
    static MessageBoxScript *s = nullptr;
    return s;
}
} // namespace

// Each new script hides the one before and restores it when destroyed, so scripts must end in
// reverse order of creation.
MessageBoxScript::MessageBoxScript() : m_previous(activeScript()) { activeScript() = this; }
MessageBoxScript::~MessageBoxScript() { activeScript() = m_previous; }

MsgAnswer MessageBoxScript::answer(const ShownBox &box)
{
    m_shown.push_back(box);
    if (!m_answers.empty()) {
        // A queued answer is returned as it is, even one that does not fit the box's buttons.
        const MsgAnswer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    return box.buttons == MsgButtons::OK ? MsgAnswer::OK : MsgAnswer::No;
}

MsgAnswer msgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title)
{
    if (MessageBoxScript *script = activeScript())
        return script->answer(ShownBox{title, text, icon, buttons});

    QMessageBox::Icon qicon = QMessageBox::Information;
    switch (icon) {
    case MsgIcon::Critical: qicon = QMessageBox::Critical; break;
    case MsgIcon::Exclamation: qicon = QMessageBox::Warning; break;
    case MsgIcon::Information: qicon = QMessageBox::Information; break;
    case MsgIcon::Question: qicon = QMessageBox::Question; break;
    case MsgIcon::None: qicon = QMessageBox::NoIcon; break;
    }
    QString shownText = text;
    // Shown as plain text, with Windows line breaks turned into single newlines.
    shownText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(qicon, title.isEmpty() ? QCoreApplication::applicationName() : title, shownText,
                    buttons == MsgButtons::OK ? QMessageBox::Ok : (QMessageBox::Yes | QMessageBox::No));
    box.setTextFormat(Qt::PlainText);
    const int r = box.exec();
    if (buttons == MsgButtons::OK)
        return MsgAnswer::OK;
    // Closing a Yes/No box any other way counts as No.
    return r == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}

} // namespace platform
