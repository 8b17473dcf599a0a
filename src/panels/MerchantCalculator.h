#pragma once
// The merchant calculator: a four-function calculator in its own frame, worked from its key pad
// or by typing into its entry box. Operators apply left to right as they come; the tape above the
// pad shows the expression while it is built.

#include "platform/EventHooks.h"

#include <QObject>
#include <QRect>
#include <QVector>
#include <cstdint>

class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class skinButton;

class MerchantCalculator : public QObject {
    Q_OBJECT

public:
    // Builds the frame at box on parent, with the entry box, the tape and the pad inside.
    MerchantCalculator(QWidget *parent, const QRect &box);

    // ---- Controls, by their design names ----
    QGroupBox *fraCalc = nullptr;
    QLineEdit *txtDisplay = nullptr;
    QLabel *lblShow = nullptr;
    QVector<skinButton *> cmdCalcNum; // 0 to 16

    // One key of the pad, by its index (0 to 8 the digits 1 to 9, 9 the digit 0, 10 to 13
    // + - x /, 14 Calculate, 15 Clear, 16 the decimal point).
    void cmdCalcNum_Click(int Index);
    // A character typed into txtDisplay; a key the handler takes becomes 0 and is not typed.
    void txtDisplay_KeyPress(int &KeyAscii);
    static double CalculateSum(double A, double B, int Op);
    static QString OperatorText(int Op);

private:
    bool txtDisplay_Event(QEvent *event);
    void EvaluateCalc();
    void FocusDisplay();

    double CalcFirst = 0;
    double CalcSecond = 0;
    double CalcTotal = 0;
    int16_t CalcOperator = 0;
    bool bHaveFirst = false;
    bool bHaveSecond = false;
    bool bNewEntry = false;
    bool bEqualsPressed = false;
    // Last, so the hooks end first when the calculator is deleted.
    platform::EventHooks m_hooks;
};
