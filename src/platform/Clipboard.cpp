/*
 * Reads and writes go to the newest ClipboardFake while one exists, otherwise to the application's
 * clipboard. When no clipboard is available, reading gives an empty string and writing does
 * nothing.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

namespace {
ClipboardFake *&activeFake()
{
    static ClipboardFake *f = nullptr;
    return f;
}
} // namespace

// Fakes nest: each new one takes over, and its destructor puts back the one it replaced, so fakes
// must end in reverse order of creation.
ClipboardFake::ClipboardFake() : m_previous(activeFake()) { activeFake() = this; }
ClipboardFake::~ClipboardFake() { activeFake() = m_previous; }

QString clipboardText()
{
    if (ClipboardFake *fake = activeFake())
        return fake->text;
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void setClipboardText(const QString &text)
{
    if (ClipboardFake *fake = activeFake()) {
        fake->text = text;
        return;
    }
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace platform
