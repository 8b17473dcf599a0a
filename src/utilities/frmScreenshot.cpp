/*
 * Shows a frozen screen image over the whole screen and lets the user cut a rectangle out of it.
 * The event filter sends Picture1's mouse press, move and release to three handlers. A press
 * records the start point and shows the four band lines, and each move during a left-button drag
 * places them again. A release crops Picture1's image to the band through picRectangle, then
 * closes the window. m_closing stops all input once a release or close begins, m_saved lets the
 * close handler save only once, and stillLoaded is checked after each served event loop.
 */
#include "utilities/frmScreenshot.h"

#include "core/mdlScreenshot.h"
#include "platform/Forms.h"
#include "runtime/EventLoop.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/PictureBox.h"
#include "skins/VbLine.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

frmScreenshot::frmScreenshot(QWidget *parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(FormName));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Screenshot"));
    Picture1 = skins::place(new PictureBox(this), QStringLiteral("Picture1"), QRect());
    Picture1->setBorderStyle(0);
    Picture1->setCursor(Qt::CrossCursor);
    // Press, move and release on Picture1 go to this window's eventFilter, which consumes them.
    Picture1->installEventFilter(this);
    // The band's edges: top, left, right and bottom.
    Line1 = skins::place(new VbLine(Picture1), QStringLiteral("Line1"), QRect());
    Line2 = skins::place(new VbLine(Picture1), QStringLiteral("Line2"), QRect());
    Line3 = skins::place(new VbLine(Picture1), QStringLiteral("Line3"), QRect());
    Line4 = skins::place(new VbLine(Picture1), QStringLiteral("Line4"), QRect());
    for (VbLine *line : {Line1, Line2, Line3, Line4}) {
        // Transparent to the mouse so that a press or move over a line still reaches Picture1;
        // otherwise the band's own edges would catch the drag.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->hide();
    }
    picRectangle = skins::place(new PictureBox(this), QStringLiteral("picRectangle"), QRect());
    picRectangle->setBorderStyle(0);
    picRectangle->hide();
}

void frmScreenshot::Form_Load()
{
    // Over the whole screen, the picture filling the window. No theme: the frozen screen shows as it was.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024 by 768 area is used instead.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(area);
    Picture1->setGeometry(0, 0, area.width(), area.height());
}

// True only while the forms registry still maps this window's name to this very object, so an
// unload during a served event loop makes it false.
bool frmScreenshot::stillLoaded() const { return platform::Forms::loaded(objectName()) == this; }

QImage frmScreenshot::Picture() const { return Picture1->Picture(); }
void frmScreenshot::SetPicture(const QImage &picture) { Picture1->setPicture(picture); }

void frmScreenshot::ShowPicture(const QImage &picBitmap)
{
    // Pending events are served first; if the window was unloaded in that time, the picture is not
    // shown.
    vb::serveEventLoop();
    if (!stillLoaded())
        return;
    Picture1->setPicture(picBitmap);
    showFullScreen();
    raise();
    activateWindow();
    Dragging = false;
}

QRect frmScreenshot::selectionRect(QPoint start, QPoint end)
{
    int left = std::min(start.x(), end.x()), right = std::max(start.x(), end.x());
    int top = std::min(start.y(), end.y()), bottom = std::max(start.y(), end.y());
    // A click without a drag gives zero width or height, which is widened to one unit so the crop
    // is never empty: start (10,20) and end (10,20) give the rectangle 10,20,1,1.
    if (left == right)
        right = left + 1;
    if (top == bottom)
        bottom = top + 1;
    return QRect(left, top, right - left, bottom - top);
}

void frmScreenshot::placeLines(QPoint end)
{
    m_end = end;
    const int left = std::min(StartX, end.x()), right = std::max(StartX, end.x());
    const int top = std::min(StartY, end.y()), bottom = std::max(StartY, end.y());
    // Line1 runs along the start row, Line4 along the end row, Line2 down the start column and
    // Line3 down the end column; the +1 takes in both end pixels, e.g. StartX 10 and end x 5 give
    // a Line1 from 5 that is 6 wide.
    Line1->setGeometry(left, StartY, right - left + 1, 1);
    Line2->setGeometry(StartX, top, 1, bottom - top + 1);
    Line3->setGeometry(end.x(), top, 1, bottom - top + 1);
    Line4->setGeometry(left, end.y(), right - left + 1, 1);
}

void frmScreenshot::Picture1_MouseDown(Qt::MouseButton button, QPoint at)
{
    if (m_closing)
        return;
    // Only the left button starts a drag; another button still places and shows the lines at the
    // press point, so its release crops a one-unit band there.
    Dragging = button == Qt::LeftButton;
    StartX = at.x();
    StartY = at.y();
    placeLines(at);
    for (VbLine *line : {Line1, Line2, Line3, Line4})
        line->show();
}

void frmScreenshot::Picture1_MouseMove(QPoint at)
{
    if (Dragging && !m_closing)
        placeLines(at);
}

void frmScreenshot::Picture1_MouseUp()
{
    if (m_closing)
        return;
    // Set before any event loop is served, so a second release, or a close in the meantime, does
    // nothing more here.
    m_closing = true;
    const QRect band = selectionRect(QPoint(StartX, StartY), m_end);

    picRectangle->setPicture(QImage());
    vb::serveEventLoop();
    if (!stillLoaded())
        return;
    picRectangle->resize(band.size());

    // The picture is in device pixels; the band is in the window's logical pixels.
    const QImage frozen = Picture1->Picture();
    // With a ratio of 2, a band at (10,20) sized 30 by 40 copies device pixels from (20,40) sized
    // 60 by 80; setting the ratio back on the crop makes it draw at 30 by 40 logical pixels.
    const qreal ratio = frozen.devicePixelRatio();
    const QRect source(qRound(band.x() * ratio), qRound(band.y() * ratio), std::max(1, qRound(band.width() * ratio)),
                       std::max(1, qRound(band.height() * ratio)));
    QImage crop = frozen.copy(source);
    crop.setDevicePixelRatio(ratio);
    picRectangle->setPicture(crop);

    vb::serveEventLoop();
    if (!stillLoaded())
        return;
    Dragging = false;

    // The crop replaces the frozen screen in Picture1 because the close handler saves whatever
    // Picture1 holds.
    Picture1->setPicture(picRectangle->Picture());
    close();
}

void frmScreenshot::closeEvent(QCloseEvent *event)
{
    m_closing = true;
    event->accept();
    // However many close events arrive, the save and the showing of the main window happen at most
    // once.
    if (!m_saved) {
        m_saved = true;
        vb::Procedure proc("frmScreenshot.Form_Unload");
        proc.step([&] { mdlScreenshot::SaveScreenshot(Picture1->Picture()); });
        proc.step([] {
            if (MainWindowPort *main = MainWindowPort::loaded())
                main->form()->show();
        });
    }
    // After this the registry no longer holds the window, so stillLoaded is false for any handler
    // still waiting in a served event loop.
    platform::Forms::unload(objectName());
}

bool frmScreenshot::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture1) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            Picture1_MouseDown(e->button(), e->position().toPoint());
            return true;
        }
        case QEvent::MouseMove:
            Picture1_MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            Picture1_MouseUp();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
