#pragma once
// Window states that survive the window system. An X11 window whose top level is recreated while
// it is shown (Qt does so when the embedded browser's first OpenGL-drawn view appears in it)
// loses its maximized state: the window manager drops the state of the old window, and Qt takes
// that as the new window's state.

class QWidget;

namespace platform {

// Maximizes the top-level window now, and again when the window system drops the maximized state
// right after the window is shown or its native window recreated; a state the program sets, or
// the user chooses later, stays as set.
void openMaximized(QWidget *window);

// How long after a show or a recreation a dropped maximized state is taken back (1 s); tests set
// it to tell "right after" from "later" without waiting for the clock.
void setRecreationSpan(int ms);

} // namespace platform
