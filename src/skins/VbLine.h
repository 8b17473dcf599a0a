#pragma once
// VbLine: a one-pixel line across its box (along the longer side), drawn in its BorderColor and
// nothing else; the rest of the box shows what lies beneath.

#include <QWidget>
#include <cstdint>

class VbLine : public QWidget {
    Q_OBJECT

public:
    explicit VbLine(QWidget *parent = nullptr);

    int32_t BorderColor() const { return m_BorderColor; }
    void setBorderColor(int32_t colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int32_t m_BorderColor = 0;
};
