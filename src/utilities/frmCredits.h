#pragma once
// The credits window ("Credits"): the people who helped make the program, in a text that scrolls
// up through a frame without end, 10 twips every 15 ms, and comes in again from below.

#include <QWidget>

class QCloseEvent;
class QGroupBox;
class QPlainTextEdit;
class QTimer;
class skinButton;

class frmCredits : public QWidget {
    Q_OBJECT

public:
    // Where the text starts, in twips: just below the frame's visible area (1335 twips high).
    static constexpr int StartTop = 1500;
    static constexpr int FrameHeight = 1335;
    static constexpr int Step = 10;

    explicit frmCredits(QWidget *parent = nullptr);

    // The credits text: six lines, each ended by CR LF.
    static QString creditsText();

    // The text box's top and height inside Frame2, in twips.
    int txtCreditsTop() const { return m_top; }
    int txtCreditsHeight() const;

    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QPlainTextEdit *txtCredits = nullptr;
    QTimer *Timer1 = nullptr;
    skinButton *cmdClose = nullptr;

public slots:
    void Form_Load();
    void Timer1_Timer();
    void cmdClose_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setTop(int twips);
    void Unload();

    // Twips are finer than pixels: the box is placed at the pixel its top in twips falls on.
    int m_top = StartTop;
};
