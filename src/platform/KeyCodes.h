#pragma once
// The key, shift and mouse-button codes the program's handlers use (Windows virtual-key codes:
// 32 Space, 37 to 40 the arrows, 'A' to 'Z' and '0' to '9' as themselves; Shift 1, Ctrl 2, Alt 4;
// mouse buttons left 1, right 2, middle 4).

#include <Qt>

namespace platform {

// The virtual-key code of a key; 0 for a key without one.
int virtualKeyCode(int qtKey);
// Shift 1 + Ctrl 2 + Alt 4.
int shiftState(Qt::KeyboardModifiers modifiers);
// Left 1 + right 2 + middle 4 (one button, or the buttons held).
int mouseButtonCode(Qt::MouseButtons buttons);

} // namespace platform
