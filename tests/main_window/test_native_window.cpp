#include "XvfbDisplay.h"

#include <gtest/gtest.h>

// The browser draws through OpenGL; the window that holds it must not be made again for it (the
// user would see it vanish and come back).
TEST(MainWindowOnScreen, KeepsOneNativeWindowUntilTheBrowserShowsItsFirstPage)
{
    XvfbDisplay x(QStringLiteral("1280x1024x24"));
    if (!x.valid())
        GTEST_SKIP() << x.why().toStdString();
    const ProbeRun probe = x.run(QStringLiteral(TP_MAIN_WINDOW_SURFACE_PROBE), 150000);
    ASSERT_TRUE(probe.ended);
    EXPECT_EQ(probe.code, 0) << probe.errors.toStdString();
    if (probe.out.trimmed() == "no OpenGL")
        GTEST_SKIP() << "the X server offers no OpenGL";
    EXPECT_EQ(probe.out.trimmed().toStdString(), "one native window");
}
