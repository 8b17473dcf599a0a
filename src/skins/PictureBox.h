#pragma once
// PictureBox: a box that paints its own back colour, when it has one a picture at its top-left
// corner, and with BorderStyle 1 (the default) a one-pixel grey frame inside its box. It paints only from its own properties, so the colours of its window never
// show through. A left or right press and release inside it is a Click; presses, moves and
// releases are reported with the pointer's position.

#include <QImage>
#include <QWidget>
#include <cstdint>

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    // A colour number (red in the low byte) or a system colour.
    int32_t BackColor() const { return m_BackColor; }
    void setBackColor(int32_t colour);
    int BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int style);
    QImage Picture() const { return m_Picture; }
    void setPicture(const QImage &picture);
    // The colour number of the picture's pixel at (x, y); -1 outside the picture.
    int64_t Point(int x, int y) const;

signals:
    void Click();
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int32_t m_BackColor = 0xFFFFFF;
    int m_BorderStyle = 1;
    QImage m_Picture;
    bool m_pressed = false;
};
