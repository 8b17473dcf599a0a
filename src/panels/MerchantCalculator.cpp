/*
 * A four-function calculator whose pad buttons (indices 0 to 16) and typed keys both end in
 * cmdCalcNum_Click. That method keeps the operands, the pending operator and four flags between
 * keys, then calls EvaluateCalc. EvaluateCalc works out the sum once both operands are present.
 * Typed keys pass through txtDisplay_Event into txtDisplay_KeyPress: operator keys and Enter
 * become pad indices, and digits are checked by NumbersOnly and copied to the lblShow tape. An
 * operator pressed while one is pending works out the pending one first, and its result becomes
 * the next first operand.
 */
#include "panels/MerchantCalculator.h"

#include "core/mdlFunctions.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBoxes.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/skinButton.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace {

// These are pad indices; 0 to 9 are the digit keys.
constexpr int kAdd = 10, kSubtract = 11, kMultiply = 12, kDivide = 13;
constexpr int kCalculate = 14, kClear = 15, kPoint = 16;

// At most this many characters are typed into the entry box; results may be longer.
constexpr int kTypedLength = 20;

} // namespace

// The characters typed into the entry box go to the key handler. Keys that type nothing (arrows,
// Delete) and Ctrl keys, Ctrl with Return or Backspace too, go straight to the box.
bool MerchantCalculator::txtDisplay_Event(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & Qt::ControlModifier)
        return false;
    // A key code of 0 means the key types no character, so the box handles it as usual.
    int keyAscii = platform::keyAscii(*key);
    if (keyAscii == 0)
        return false;
    // This is taken before the handler runs, because the handler may set keyAscii to 0.
    const bool typesCharacter = keyAscii >= 32;
    txtDisplay_KeyPress(keyAscii);
    // The handler took the key, so the event is filtered and nothing is typed.
    if (keyAscii == 0)
        return true;
    // Typing stops at the box's length; the pad and the results are not limited.
    return typesCharacter && txtDisplay->text().size() - txtDisplay->selectedText().size() >= kTypedLength;
}

MerchantCalculator::MerchantCalculator(QWidget *parent, const QRect &box) : QObject(parent)
{
    fraCalc = skins::frame(parent, QStringLiteral("fraCalc"), QStringLiteral("Merchant Calculator"), box);
    // The box's own limit would cut results and pad keys too; the key handler limits typing.
    txtDisplay = skins::textBox(fraCalc, QStringLiteral("txtDisplay"), 0, QRect(8, 20, 184, 20));
    txtDisplay->setAlignment(Qt::AlignRight);
    lblShow = skins::label(fraCalc, QStringLiteral("lblShow"), QString(), QRect(8, 42, 184, 16));
    const QStringList keyCaptions = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                     QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                     QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("+"), QStringLiteral("-"),
                                     QStringLiteral("x"), QStringLiteral("/"), QStringLiteral("Calculate"), QStringLiteral("Clear"),
                                     QStringLiteral(".")};
    // Pad rows: 7 8 9 /, 4 5 6 x, 1 2 3 -, 0 . Clear +, then Calculate.
    const int pad[4][4] = {{6, 7, 8, 13}, {3, 4, 5, 12}, {0, 1, 2, 11}, {9, 16, 15, 10}};
    // All pad buttons share one name and are told apart by their "Index" property.
    const QString name = QStringLiteral("cmdCalcNum");
    cmdCalcNum.resize(17);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const int key = pad[r][c];
            // For example, pad[2][1] is key 1, caption "2", placed at x 54, y 114.
            cmdCalcNum[key] = skins::button(fraCalc, name, keyCaptions[key], QRect(8 + c * 46, 62 + r * 26, 44, 24));
        }
    // Calculate spans the full pad width below the four rows.
    cmdCalcNum[kCalculate] = skins::button(fraCalc, name, keyCaptions[kCalculate], QRect(8, 168, 184, 24), QStringLiteral("Calculates your sum."));
    for (int i = 0; i < cmdCalcNum.size(); ++i) {
        cmdCalcNum[i]->setProperty("Index", i);
        connect(cmdCalcNum[i], &skinButton::Click, this, [this, i] { cmdCalcNum_Click(i); });
    }
    m_hooks.add(txtDisplay, [this](QObject *, QEvent *event) { return txtDisplay_Event(event); });
}

// An unknown Op gives 0. A non-finite result, such as 1e308 * 10, raises vb::kOverflow instead of
// returning infinity.
double MerchantCalculator::CalculateSum(double A, double B, int Op)
{
    double result = 0;
    switch (Op) {
    case kAdd: result = A + B; break;
    case kSubtract: result = A - B; break;
    case kMultiply: result = A * B; break;
    case kDivide: result = A / B; break;
    default: return 0;
    }
    if (!std::isfinite(result))
        vb::raise(vb::kOverflow);
    return result;
}

// The trailing space matters: Backspace leaves the tape alone when it ends in a space, so operator
// texts are not cut apart.
QString MerchantCalculator::OperatorText(int Op)
{
    switch (Op) {
    case kAdd: return QStringLiteral(" + ");
    case kSubtract: return QStringLiteral(" - ");
    case kMultiply: return QStringLiteral(" x ");
    case kDivide: return QStringLiteral(" / ");
    default: return QString();
    }
}

void MerchantCalculator::FocusDisplay()
{
    txtDisplay->setFocus();
    // The cursor goes to the end so that the next typed digit extends the number.
    txtDisplay->setCursorPosition(txtDisplay->text().size());
}

// The pad's statements pass over a failure: a number that cannot be read leaves the operand it
// was to give unchanged.
void MerchantCalculator::cmdCalcNum_Click(int Index)
{
    auto emptyDisplay = [&] {
        txtDisplay->clear();
        txtDisplay->setFocus();
    };

    // bNewEntry is set only by chaining. The first key after it takes the shown result as
    // CalcFirst and empties the box for the next operand.
    if (bNewEntry) {
        vb::passOver([&] { CalcFirst = vb::CDbl(txtDisplay->text()); });
        bHaveFirst = true;
        emptyDisplay();
        bNewEntry = false;
    }

    if (Index >= 0 && Index <= 9) {
        const QString digit = Index == 9 ? QStringLiteral("0") : QString::number(Index + 1);
        lblShow->setText(lblShow->text() + digit);
        const QString shown = txtDisplay->text();
        // A lone "0" is replaced by the digit; pressing 0 on it empties the box.
        if (shown == QLatin1String("0"))
            txtDisplay->setText(Index == 9 ? QString() : digit);
        else
            txtDisplay->setText(shown + digit);
        FocusDisplay();
    } else if (Index == kPoint) {
        lblShow->setText(lblShow->text() + QLatin1Char('.'));
        // The box keeps at most one decimal point, but the tape records every press.
        if (!txtDisplay->text().contains(QLatin1Char('.')))
            txtDisplay->setText(txtDisplay->text() + QLatin1Char('.'));
        FocusDisplay();
    } else if (Index >= kAdd && Index <= kDivide) {
        // bEqualsPressed stays set only after a Calculate that found nothing to work out.
        if (!bEqualsPressed)
            lblShow->setText(lblShow->text() + OperatorText(Index));
        if (bHaveFirst) {
            // Chaining: the pending operation is worked out first and its result carries on.
            cmdCalcNum_Click(kCalculate);
            bHaveFirst = false;
            bNewEntry = true;
            CalcOperator = static_cast<int16_t>(Index);
            lblShow->setText(vb::NumberText(CalcTotal) + OperatorText(Index));
            return;
        }
        bHaveFirst = true;
        vb::passOver([&] { CalcFirst = vb::CDbl(txtDisplay->text()); });
        CalcOperator = static_cast<int16_t>(Index);
        emptyDisplay();
    } else if (Index == kCalculate) {
        bEqualsPressed = true;
        if (bHaveFirst && !bHaveSecond) {
            bHaveSecond = true;
            vb::passOver([&] { CalcSecond = vb::CDbl(txtDisplay->text()); });
            emptyDisplay();
        } else if (!bHaveFirst) {
            // Nothing pending: the number shown is dropped.
            bHaveFirst = true;
            emptyDisplay();
        }
    } else if (Index == kClear) {
        CalcTotal = 0;
        emptyDisplay();
        bHaveFirst = bHaveSecond = bNewEntry = bEqualsPressed = false;
        CalcFirst = CalcSecond = 0;
        lblShow->clear();
        return;
    }
    // This runs after every key except Clear and a chained operator, both of which return early.
    EvaluateCalc();
}

void MerchantCalculator::EvaluateCalc()
{
    // The check comes before CalculateSum. Because CalcSecond is reset to 0 after each evaluation,
    // an unreadable second operand also lands here: 12 / then Calculate with an empty box reports
    // division by zero and clears everything.
    if (CalcSecond == 0 && bHaveSecond && CalcOperator == kDivide) {
        platform::msgBox(QStringLiteral("Cannot divide by zero"), platform::MsgButtons::OK, platform::MsgIcon::Critical,
                         QStringLiteral("Calculator"));
        bHaveSecond = false;
        CalcSecond = 0;
        cmdCalcNum_Click(kClear);
    } else if (bHaveFirst && bHaveSecond) {
        // If CalculateSum raises, the assignment does not happen and CalcTotal keeps its previous
        // value.
        vb::passOver([&] { CalcTotal = CalculateSum(CalcFirst, CalcSecond, CalcOperator); });
        // After a Calculate the tape collapses to the result and the first operand is dropped.
        // After a chained operator the caller resets these itself.
        if (bEqualsPressed) {
            bHaveFirst = false;
            bEqualsPressed = false;
            lblShow->setText(vb::NumberText(CalcTotal));
        }
        bHaveSecond = false;
        CalcSecond = 0;
        txtDisplay->setText(vb::NumberText(CalcTotal));
        FocusDisplay();
    }
}

void MerchantCalculator::txtDisplay_KeyPress(int &KeyAscii)
{
    // Enter and "=" act as Calculate, the four operator characters act as their pad keys, and
    // KeyAscii becomes 0 so none of them is typed.
    vb::Procedure proc("frmMain.txtDisplay_KeyPress", KeyAscii);
    int key = 0;
    switch (KeyAscii) {
    case 13: case '=': key = kCalculate; break;
    case '*': key = kMultiply; break;
    case '+': key = kAdd; break;
    case '-': key = kSubtract; break;
    case '/': key = kDivide; break;
    case 8:
        // The box deletes as usual; the tape loses its last character unless that ends an
        // operator's text.
        proc.step([&] {
            const QString tape = lblShow->text();
            // A tape of "12 + 3" becomes "12 + "; "12 + " is left as it is.
            if (!vb::Trim(tape).isEmpty() && !tape.endsWith(QLatin1Char(' ')))
                lblShow->setText(vb::Left(tape, tape.size() - 1));
        });
        return;
    default:
        proc.step([&] {
            // NumbersOnly sets KeyAscii to 0 for a character it rejects; an accepted character is
            // both typed and added to the tape.
            mdlFunctions::NumbersOnly(KeyAscii);
            if (KeyAscii != 0)
                lblShow->setText(lblShow->text() + QChar(KeyAscii));
        });
        return;
    }
    proc.step([&] { cmdCalcNum_Click(key); });
    KeyAscii = 0;
}
