/*
 * Builds the Pest Control window, a SkillCalculator with one row for each of the seven skills in
 * kScreenRows. For each row it shows in a label how many points the current experience needs to
 * reach the target level. The constructor places a caption, the base class's experience and level
 * boxes, and a result label for each row, keeping the labels in lblPoints by skill index.
 * cmdCalc_Click walks skill indexes 1 to kRows, reads each row, asks PestControlPoints and writes
 * one of three messages, and ClearFields empties the same rows.
 */
#include "tools/frmPestControl.h"

#include "core/mdlFunctions.h"
#include "core/SkillTargets.h"
#include "core/mdlRuneScape.h"
#include "platform/MessageBoxes.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QLabel>
#include <QLineEdit>

using namespace mdlRuneScape;

namespace {

constexpr int kRows = 7;

struct Row {
    const char *caption;
    int index;
    const char *word;
};
// Screen order, top to bottom.
const Row kScreenRows[kRows] = {{"Attack", Attack, "attack"},       {"Strength", Strength, "strength"},
                                {"Defence", Defence, "defence"},    {"Hitpoints", Hitpoints, "hitpoints"},
                                {"Prayer", Prayer, "prayer"},       {"Ranged", Ranged, "ranged"},
                                {"Magic", Magic, "magic"}};

// kBottom is 76 + 7 × 24 = 244. Calculate sits 6 below the last row and the notice 36 below it.
constexpr int kFirstRowY = 76;
constexpr int kRowHeight = 24;
constexpr int kBottom = kFirstRowY + kRows * kRowHeight;

} // namespace

frmPestControl::frmPestControl(QWidget *parent)
    : SkillCalculator(QStringLiteral("frmPestControl"), QStringLiteral("Pest Control Calculator"), kRows, false,
                      QStringLiteral("Using the information below this will calculate the amount of Pest Control points needed to "
                                     "reach your target level."),
                      {8, kBottom + 6, 90, 22}, parent),
      lblPoints(kRows + 1, nullptr)
{
    setFixedSize(420, 330);
    // The experience heading is wider than its column: it ends over the column's right edge.
    QLabel *experience = skins::label(this, QStringLiteral("lblHeading"), QStringLiteral("Current Experience"), {52, 58, 112, 16});
    experience->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    skins::label(this, QStringLiteral("lblHeading"), QStringLiteral("Target Lvl"), {168, 58, 64, 16});
    for (int row = 0; row < kRows; ++row) {
        const Row &r = kScreenRows[row];
        const int y = kFirstRowY + row * kRowHeight;
        skins::label(this, QStringLiteral("lblSkill"), QString::fromLatin1(r.caption), {8, y + 2, 70, 16});
        addRowBoxes(r.index, QString::fromLatin1(r.word), this, 80, 168, y);
        // Starts empty until a calculation writes it.
        lblPoints[r.index] = skins::label(this, QStringLiteral("lblPoints"), QString(), {212, y + 2, 200, 16});
    }
    QLabel *notice = skins::label(this, QStringLiteral("lblNotice"),
                                  QStringLiteral("This calculator is as accurate is it can be with the information i have. Please only "
                                                 "use the calculator as an approximate guide."),
                                  {8, kBottom + 36, 404, 32});
    // Word wrap is needed because the notice is far longer than one line of the 404-wide label.
    notice->setWordWrap(true);
    mdlFunctions::LayOutInBuiltInTheme(this);
}

void frmPestControl::cmdCalc_Click()
{
    const QByteArray name = procName("cmdCalc_Click");
    vb::Procedure proc(name.constData());
    for (int i = 1; i <= kRows; ++i) {
        double X = 0;
        double T = 0;
        readRow(proc, i, X, T);
        // When this step does not succeed, the switch is skipped and the row keeps its earlier
        // text.
        PestControlResult result;
        if (proc.step([&] { result = PestControlPoints(i, X, T); })) {
            switch (result.outcome) {
            case PestControlOutcome::Reached99:
                proc.step([&] { lblPoints[i]->setText(QStringLiteral("You have reached level 99.")); });
                break;
            case PestControlOutcome::NotEnoughInformation:
                proc.step([&] { lblPoints[i]->setText(QStringLiteral("Not enough information.")); });
                break;
            case PestControlOutcome::Points:
                // For Ranged and Magic a message box first shows experiencePerPoint. The window
                // may be closed while the box is up, so it is checked again before the label is
                // written.
                if (i == Ranged || i == Magic) {
                    proc.step([&] {
                        platform::msgBox(QStringLiteral("Range or mage ") + vb::NumberText(result.experiencePerPoint),
                                         platform::MsgButtons::OK, platform::MsgIcon::None, QString());
                    });
                    if (!stillLoaded())
                        return;
                }
                proc.step([&] { lblPoints[i]->setText(vb::GroupedNumber(result.points) + QStringLiteral(" points required.")); });
                break;
            }
        }
        // The event loop is served after every row, whether or not it was calculated, and a window
        // unloaded meanwhile ends the loop.
        vb::serveEventLoop();
        if (!stillLoaded())
            return;
    }
}

void frmPestControl::ClearFields()
{
    // Same pattern for each row as the calculation: clear the row, serve events, and stop once the
    // window is unloaded.
    for (int i = 1; i <= kRows; ++i) {
        txtExp[i]->clear();
        txtLevel[i]->clear();
        lblPoints[i]->clear();
        vb::serveEventLoop();
        if (!stillLoaded())
            return;
    }
}
