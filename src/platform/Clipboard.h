#pragma once
// The clipboard's text. A ClipboardFake (tests) stands in for the desktop's clipboard while it
// exists.

#include <QString>

namespace platform {

// The clipboard's text; "" when it holds none or cannot be used.
QString clipboardText();
void setClipboardText(const QString &text);

class ClipboardFake {
public:
    ClipboardFake();
    ~ClipboardFake();
    ClipboardFake(const ClipboardFake &) = delete;
    ClipboardFake &operator=(const ClipboardFake &) = delete;

    QString text;

private:
    ClipboardFake *m_previous = nullptr;
};

} // namespace platform
