#pragma once
// vbProgress: the program's progress bar. A framed bar filled from the left by Value relative to
// Max, with the percentage ("0 %" to "100 %") centred in it. It paints only from its own
// properties (the window's colours never show through) and raises no events.
//
// A new bar has the colours of a stored layout without colour keys: white, bright green fill,
// black caption, a solid black frame, the window's font.

#include "runtime/VbError.h"

#include <QWidget>
#include <cstdint>

class vbProgress : public QWidget {
    Q_OBJECT

public:
    // Refused Max: error number 250.
    class MaxError : public vb::VbError {
    public:
        MaxError() : vb::VbError(QStringLiteral("Max cannot be zero")) {}
        static constexpr int number = 250;
    };

    explicit vbProgress(QWidget *parent = nullptr);

    int32_t Value() const { return m_Value; }
    void setValue(int32_t value);
    int32_t Max() const { return m_Max; }
    // Throws MaxError for a value below 1; Max and the display stay as they were.
    void setMax(int32_t max);
    // The frame's line style: 0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot,
    // 6 solid inside.
    int BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int style);
    // Colour numbers (red in the low byte) or system colours.
    int32_t BackColor() const { return m_BackColor; }
    void setBackColor(int32_t colour);
    int32_t FillColor() const { return m_FillColor; }
    void setFillColor(int32_t colour);
    int32_t ForeColor() const { return m_ForeColor; }
    void setForeColor(int32_t colour);
    int32_t BorderColor() const { return m_BorderColor; }
    void setBorderColor(int32_t colour);
    // The caption's font is the widget's font (QWidget::setFont).

    // What the bar shows: the percentage, the caption and the filled width in pixels.
    int64_t percent() const;
    QString caption() const;
    int fillWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int32_t m_Value = 0;
    int32_t m_Max = 100;
    int m_BorderStyle = 1;
    int32_t m_BackColor = 0xFFFFFF;
    int32_t m_FillColor = 0xFF00;
    int32_t m_ForeColor = 0;
    int32_t m_BorderColor = 0;
};
