/*
 * Tests the screenshot window. mdlScreenshot::CaptureScreen grabs through the FakeScreenGrabber
 * installed in SetUp and loads frmScreenshot, and capture() then shows the grabbed picture. Mouse
 * events sent to Picture1 draw the selection; the release crops the picture, saves it under the
 * sandbox's Screenshots folder and unloads the form. Each pixel's colour comes from its own
 * position, so a saved file is compared pixel for pixel with the same rectangle copied from the
 * screen. TearDown sets the grabber back to nullptr, because screen dies with the fixture.
 */
#include "StandInWindows.h"
#include "TestSandbox.h"
#include "core/Settings.h"
#include "core/mdlScreenshot.h"
#include "platform/Forms.h"
#include "platform/ScreenGrabber.h"
#include "skins/PictureBox.h"
#include "skins/VbLine.h"
#include "utilities/UtilitiesForms.h"
#include "utilities/clsGdiPlus.h"
#include "utilities/frmScreenshot.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// A screen whose every pixel tells where it is: red = x * 4, green = y * 5.
QImage screenPicture(int width, int height, qreal ratio = 1.0)
{
    // Values wrap at 256, so red repeats from x = 64 on, which only the double-ratio picture
    // reaches.
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.setPixel(x, y, qRgb((x * 4) % 256, (y * 5) % 256, 77));
    // The ratio is stored on the image; in the last crop case the band stays in window units while
    // the crop doubles.
    img.setDevicePixelRatio(ratio);
    return img;
}

struct ScreenshotWindowTest : ::testing::Test {
    TestSandbox sb;
    platform::FakeScreenGrabber screen;

    void SetUp() override
    {
        registerUtilitiesForms();
        platform::setScreenGrabberForTests(&screen);
        screen.picture = screenPicture(64, 48);
        // PNG keeps pixels exact, which the pixel-for-pixel comparisons need.
        mdlRuneScape::ScreenshotType = QStringLiteral(".png");
    }
    void TearDown() override { platform::setScreenGrabberForTests(nullptr); }

    // What Drag Screenshot does: capture, then show the frozen screen.
    frmScreenshot *capture()
    {
        // CaptureScreen returns false when the grab gives nothing, and then no window is loaded.
        if (!mdlScreenshot::CaptureScreen())
            return nullptr;
        // w is null if CaptureScreen loaded no form under this name.
        auto *w = qobject_cast<frmScreenshot *>(platform::Forms::loaded(QStringLiteral("frmScreenshot")));
        if (w)
            w->ShowPicture(w->Picture());
        return w;
    }
    static void mouse(frmScreenshot *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The global position is mapped through Picture1, so a handler that reads either
        // coordinate sees the same point.
        QMouseEvent e(type, QPointF(at), w->Picture1->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(w->Picture1, &e);
    }
    QStringList saved() const
    {
        return QDir(sb.path(QStringLiteral("Screenshots"))).entryList(QDir::Files, QDir::Name);
    }
    QImage savedPicture() const
    {
        const QStringList files = saved();
        // Gives a null image unless exactly one file was saved, so none or two saves fail the
        // comparison.
        return files.size() == 1 ? QImage(sb.path(QStringLiteral("Screenshots/") + files[0])).convertToFormat(QImage::Format_RGB32) : QImage();
    }
};

} // namespace

TEST_F(ScreenshotWindowTest, TheSelectionCropsTheFrozenScreen)
{
    struct Case {
        const char *what;
        qreal ratio;
        QPoint press;
        Qt::MouseButton button;
        QList<QPoint> moves;
        QRect band;  // in the window's pixels
        QRect crop;  // in the picture's pixels
    };
    // The band runs from the press to the last tracked point with the sides swapped as needed, and
    // width and height are the differences with a minimum of 1. Dragging from (20,30) to (5,6)
    // gives {5,6,15,24}, and a flat drag gives height 1. A right-button drag, like a click, stays
    // 1 by 1 at the press. With ratio 2 every value doubles in the crop: {5,6,15,24} becomes
    // {10,12,30,48}.
    const Case cases[] = {
        {"click without movement", 1, {10, 7}, Qt::LeftButton, {}, {10, 7, 1, 1}, {10, 7, 1, 1}},
        {"down and to the right", 1, {5, 6}, Qt::LeftButton, {{9, 9}, {20, 30}}, {5, 6, 15, 24}, {5, 6, 15, 24}},
        {"up and to the left", 1, {20, 30}, Qt::LeftButton, {{9, 9}, {5, 6}}, {5, 6, 15, 24}, {5, 6, 15, 24}},
        {"a flat band", 1, {3, 8}, Qt::LeftButton, {{30, 8}}, {3, 8, 27, 1}, {3, 8, 27, 1}},
        {"right button", 1, {12, 9}, Qt::RightButton, {{30, 30}}, {12, 9, 1, 1}, {12, 9, 1, 1}},
        {"two device pixels a unit", 2, {5, 6}, Qt::LeftButton, {{20, 30}}, {5, 6, 15, 24}, {10, 12, 30, 48}},
    };
    for (const Case &c : cases) {
        // A sandbox per case keeps one file in each case's Screenshots folder; registration is
        // repeated with it.
        TestSandbox caseSandbox;
        registerUtilitiesForms();
        // The pixel size scales with the ratio, so the picture stays 64 by 48 in window units.
        screen.picture = screenPicture(int(64 * c.ratio), int(48 * c.ratio), c.ratio);
        frmScreenshot *w = capture();
        ASSERT_NE(w, nullptr) << c.what;
        EXPECT_TRUE(w->isVisible()) << c.what;

        mouse(w, QEvent::MouseButtonPress, c.press, c.button, c.button);
        for (QPoint at : c.moves)
            mouse(w, QEvent::MouseMove, at, Qt::NoButton, c.button);
        EXPECT_EQ(w->Line1->isVisible(), true) << c.what;
        // The end point is the last move only for left-button drags with moves; otherwise it is
        // the press, which matches the 1-by-1 bands.
        EXPECT_EQ(frmScreenshot::selectionRect({w->StartX, w->StartY}, c.moves.isEmpty() || c.button != Qt::LeftButton ? c.press : c.moves.last()), c.band)
            << c.what;
        mouse(w, QEvent::MouseButtonRelease, c.moves.isEmpty() ? c.press : c.moves.last(), c.button, Qt::NoButton);

        EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmScreenshot"))) << c.what;
        const QStringList files = QDir(caseSandbox.path(QStringLiteral("Screenshots"))).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1) << c.what;
        const QImage picture = QImage(caseSandbox.path(QStringLiteral("Screenshots/") + files[0])).convertToFormat(QImage::Format_RGB32);
        QImage expected = screen.picture.copy(c.crop);
        // The expected copy's ratio is set to 1 to match a picture read back from the file.
        expected.setDevicePixelRatio(1);
        EXPECT_EQ(picture, expected) << c.what;
    }
}

TEST_F(ScreenshotWindowTest, ClosingWithoutASelectionSavesTheWholeScreenAndShowsTheMainWindow)
{
    auto *main = new StandInMainWindow;
    // The test owns this main window; getting it once loads it, so the capture can hide it and the
    // close can show it again.
    platform::Forms::registerForm(QStringLiteral("frmMain"), [main] { return main; });
    platform::Forms::get(QStringLiteral("frmMain"));
    frmScreenshot *w = capture();
    ASSERT_NE(w, nullptr);
    // The window sits at the origin, over the frozen screen, and the main window is hidden
    // meanwhile.
    EXPECT_EQ(w->geometry().topLeft(), QPoint(0, 0));
    EXPECT_FALSE(main->isVisible());
    w->close();
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmScreenshot")));
    // A close without a selection saves the whole grabbed picture.
    EXPECT_EQ(savedPicture(), screen.picture);
    EXPECT_TRUE(main->isVisible());
    platform::Forms::unregisterForm(QStringLiteral("frmMain"));
}

TEST_F(ScreenshotWindowTest, ASecondReleaseWhileTheFirstIsHandledDoesNothing)
{
    frmScreenshot *w = capture();
    ASSERT_NE(w, nullptr);
    mouse(w, QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, {14, 10}, Qt::NoButton, Qt::LeftButton);
    // Arrive while the first release serves the event loop.
    QCoreApplication::postEvent(w->Picture1, new QMouseEvent(QEvent::MouseMove, QPointF(30, 30), QPointF(30, 30), Qt::NoButton,
                                                             Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w->Picture1, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(30, 30), QPointF(30, 30), Qt::LeftButton,
                                                             Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(w->Picture1, new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                                                             Qt::LeftButton, Qt::NoModifier));
    mouse(w, QEvent::MouseButtonRelease, {14, 10}, Qt::LeftButton, Qt::NoButton);
    // Delivers whatever is still queued; one file cropped from (4,4) to (14,10) shows that the
    // later release and press were not acted on.
    QCoreApplication::processEvents();
    EXPECT_EQ(saved().size(), 1);
    EXPECT_EQ(savedPicture(), screen.picture.copy(4, 4, 10, 6));
}

TEST_F(ScreenshotWindowTest, AScreenThatCannotBeReadLoadsNoWindow)
{
    // A null picture makes the grab fail; grabs == 1 shows one attempt and no retry.
    screen.picture = QImage();
    EXPECT_FALSE(mdlScreenshot::CaptureScreen());
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmScreenshot")));
    EXPECT_EQ(screen.grabs, 1);
}

TEST_F(ScreenshotWindowTest, ASaveThatFailsIsLogged)
{
    // The saver fails with a status text; it is put back before any assertion below, so an early
    // return from an ASSERT cannot leave it in place.
    mdlScreenshot::setPictureSaver([](const QImage &, const QString &, QString &status) {
        status = QStringLiteral("Access Denied");
        return false;
    });
    frmScreenshot *w = capture();
    ASSERT_NE(w, nullptr);
    w->close();
    mdlScreenshot::setPictureSaver(&SavePictureFile);
    ASSERT_EQ(sb.errorLogLines().size(), 1);
    // The status ends up in a log line that names Form_Unload, so the save happens while the form
    // unloads.
    EXPECT_TRUE(sb.errorLogLines()[0].endsWith(QStringLiteral("]: Error in procedure frmScreenshot.Form_Unload(): Access Denied")));
    EXPECT_TRUE(saved().isEmpty());
}
