#pragma once
// The key, shift and mouse-button codes the program's handlers use (Windows virtual-key codes:
// 32 Space, 37 to 40 the arrows, 'A' to 'Z' and '0' to '9' as themselves; Shift 1, Ctrl 2, Alt 4;
// mouse buttons left 1, right 2, middle 4).

#include <Qt>

class QKeyEvent;

namespace platform {

// The virtual-key code of a key; 0 for a key without one.
int virtualKeyCode(int qtKey);
// Shift 1 + Ctrl 2 + Alt 4.
int shiftState(Qt::KeyboardModifiers modifiers);
// Left 1 + right 2 + middle 4 (one button, or the buttons held).
int mouseButtonCode(Qt::MouseButtons buttons);
// The character code a key press hands to a text box's KeyPress handler: 13 for Return and
// Enter, 8 for Backspace, the typed character's code for a printable character typed without
// Ctrl; 0 for a key that types nothing (arrows, Delete, shortcuts), which goes to the box as it is.
int keyAscii(const QKeyEvent &key);

} // namespace platform
