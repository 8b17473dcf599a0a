// A window opened maximized stays maximized when the window system drops the state right after
// showing (or recreating) it; the program's own state changes, and the user's later ones, stay.

#include "platform/WindowStates.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The window system reports a new state for the window, as a window manager does.
void windowSystemSets(QWidget &w, Qt::WindowStates state)
{
    w.windowHandle()->setWindowStates(state);
    QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace

TEST(WindowStates, AMaximizedStateTheWindowSystemDropsAtTheStartComesBack)
{
    // "Right after" the show is a span of time: a long one here, so a busy machine stays inside it.
    platform::setRecreationSpan(600000);
    QWidget w;
    platform::openMaximized(&w);
    w.show();
    QApplication::processEvents();
    ASSERT_TRUE(w.windowState().testFlag(Qt::WindowMaximized));

    windowSystemSets(w, Qt::WindowNoState);
    EXPECT_TRUE(w.windowState().testFlag(Qt::WindowMaximized));

    // Later (the span over), a window the user restores stays restored.
    platform::setRecreationSpan(0);
    windowSystemSets(w, Qt::WindowNoState);
    EXPECT_FALSE(w.windowState().testFlag(Qt::WindowMaximized));
    platform::setRecreationSpan(1000);
}

TEST(WindowStates, TheProgramsOwnStateChangeStays)
{
    QWidget w;
    platform::openMaximized(&w);
    w.show();
    QApplication::processEvents();
    w.showNormal();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(w.windowState().testFlag(Qt::WindowMaximized));
}
