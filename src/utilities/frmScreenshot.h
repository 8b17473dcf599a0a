#pragma once
// The selection screenshot window: the frozen screen over the whole screen, unthemed and without
// a frame. A left-button drag draws a rubber band of four lines; releasing the mouse (any button,
// with or without a drag) crops the picture to the band and closes the window. However the window
// closes, its close handler saves the picture it holds (the crop, or the whole frozen screen when
// it is closed without a selection) and shows the main window.

#include "core/WindowPorts.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

class PictureBox;
class VbLine;

class frmScreenshot : public QWidget, public ScreenshotWindowPort {
    Q_OBJECT

public:
    explicit frmScreenshot(QWidget *parent = nullptr);

    QWidget *form() override { return this; }
    QImage Picture() const override;
    void SetPicture(const QImage &picture) override;
    void ShowPicture(const QImage &picBitmap) override;

    // The band a release selects, in the picture's drawing units (logical pixels): from the
    // press point to the lines' far corner, at least one unit wide and high.
    static QRect selectionRect(QPoint start, QPoint end);

    PictureBox *Picture1 = nullptr;
    VbLine *Line1 = nullptr, *Line2 = nullptr, *Line3 = nullptr, *Line4 = nullptr;
    PictureBox *picRectangle = nullptr;

    bool Dragging = false;
    int StartX = 0;
    int StartY = 0;

public slots:
    void Form_Load();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Picture1_MouseDown(Qt::MouseButton button, QPoint at);
    void Picture1_MouseMove(QPoint at);
    void Picture1_MouseUp();
    // Places the four lines of the band from the press point to `end`.
    void placeLines(QPoint end);
    bool stillLoaded() const;

    // The lines' far corner (where Line3 and Line4 meet).
    QPoint m_end;
    // Set once the window starts to close: a second release or close does nothing.
    bool m_closing = false;
    bool m_saved = false;
};
