/*
 * Builds the skill progress window, a SkillCalculator whose 23 skill rows are split into two group
 * boxes of 12 and 11 rows. For each skill it fills a progress bar from the typed current
 * experience and target level. The constructor lays out each page from a row table and hands each
 * row's experience and level boxes to the base class through addRowBoxes. It keeps the bars and
 * captions in vectors indexed by skill index. Next Page and Prev Page sit on the same spot and
 * swap both the pages and themselves, while Calculate and the clear routine walk skill indexes 1
 * to kRows.
 */
#include "tools/frmLevelProgress.h"

#include "core/mdlFunctions.h"
#include "core/SkillTargets.h"
#include "core/mdlRuneScape.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"
#include "skins/vbProgress.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace mdlRuneScape;

namespace {

// Number of skill rows over both pages: kPage1 lists 12 and kPage2 lists 11. The vectors are sized
// kRows + 1 so they can take indexes up to kRows.
constexpr int kRows = 23;

// One skill row: the caption shown, the skill index its widgets are stored under, and the
// lowercase word passed to addRowBoxes and used in the bar's tooltip.
struct Row {
    const char *caption;
    int index;
    const char *word;
};
// Each page's rows, top to bottom.
const Row kPage1[] = {{"Attack", Attack, "attack"},          {"Strength", Strength, "strength"},
                      {"Defence", Defence, "defence"},       {"Hitpoints", Hitpoints, "hitpoints"},
                      {"Prayer", Prayer, "prayer"},          {"Ranged", Ranged, "ranged"},
                      {"Magic", Magic, "magic"},             {"Runecraft", Runecrafting, "runecraft"},
                      {"Agility", Agility, "agility"},       {"Herblore", Herblore, "herblore"},
                      {"Thieving", Thieving, "thieving"},    {"Mining", Mining, "mining"}};
const Row kPage2[] = {{"Smithing", Smithing, "smithing"},    {"Fishing", Fishing, "fishing"},
                      {"Cooking", Cooking, "cooking"},       {"Firemaking", Firemaking, "firemaking"},
                      {"Woodcutting", Woodcutting, "woodcutting"}, {"Crafting", Crafting, "crafting"},
                      {"Fletching", Fletching, "fletching"}, {"Slayer", Slayer, "slayer"},
                      {"Farming", Farming, "farming"},       {"Construction", Construction, "construction"},
                      {"Hunter", Hunter, "hunter"}};

constexpr int kPageY = 58;
constexpr int kFirstRowY = 36;
constexpr int kRowHeight = 24;
// Room for the heading plus the 12 rows of the longer page, 36 + 12 × 24 + 8 = 332, so both pages
// use one frame size.
constexpr int kPageHeight = kFirstRowY + 12 * kRowHeight + 8;
// Top of the bottom button row is 58 + 332 + 8 = 398. The window is 430 high, which leaves 10
// pixels below the 22-high buttons.
constexpr int kBottom = kPageY + kPageHeight + 8;

} // namespace

frmLevelProgress::frmLevelProgress(QWidget *parent)
    : SkillCalculator(QStringLiteral("frmLevelProgress"), QStringLiteral("Skill Progress Calculator"), kRows, true,
                      QStringLiteral("Using the information below this will calculate your current progress of your target level."),
                      {8, kBottom, 90, 22}, parent),
      progProgress(kRows + 1, nullptr), lblskill(kRows + 1, nullptr)
{
    setFixedSize(400, kPageY + kPageHeight + 40);

    // Every page frame is built at the same rectangle, so the two pages overlap and only
    // visibility decides which one is seen. Rows stack down from kFirstRowY in table order.
    auto page = [this](const char *name, const auto &rows) {
        QGroupBox *frame = skins::frame(this, QString::fromLatin1(name), QString(), {4, kPageY, 392, kPageHeight});
        // The experience heading is wider than its column: it ends over the column's right edge;
        // the progress heading stands over the middle of its bars.
        QLabel *experience = skins::label(frame, QStringLiteral("lblHeading"), QStringLiteral("Current Experience"), {60, 14, 112, 16});
        experience->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        skins::label(frame, QStringLiteral("lblHeading"), QStringLiteral("Target Lvl"), {178, 14, 64, 16});
        QLabel *progress = skins::label(frame, QStringLiteral("lblHeading"), QStringLiteral("Progress"), {246, 14, 136, 16});
        progress->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        int y = kFirstRowY;
        for (const Row &r : rows) {
            const QString word = QString::fromLatin1(r.word);
            lblskill[r.index] = skins::label(frame, QStringLiteral("lblskill"), QString::fromLatin1(r.caption), {8, y + 2, 80, 16});
            // The base class creates this row's experience and level boxes at x 92 and 178 and
            // keeps them under r.index. That is where ClearFields finds them through txtExp and
            // txtLevel.
            addRowBoxes(r.index, word, frame, 92, 178, y);
            progProgress[r.index] = skins::place(new vbProgress(frame), QStringLiteral("progProgress"), {222, y + 1, 160, 18},
                                                 QStringLiteral("Your ") + word + QStringLiteral(" level progress is displayed here."));
            y += kRowHeight;
        }
        return frame;
    };
    fraPage1 = page("fraPage1", kPage1);
    fraPage2 = page("fraPage2", kPage2);
    // Page 1 shows first, and cmdPage2 starts hidden to match.
    fraPage2->hide();

    // Next Page and Prev Page share one rectangle. Each click handler shows the other button and
    // hides its own, so only one of the two is ever visible.
    cmdPage = skins::button(this, QStringLiteral("cmdPage"), QStringLiteral("Next Page"), {302, kBottom, 90, 22},
                            QStringLiteral("Display the next page of skills."));
    connect(cmdPage, &skinButton::Click, this, &frmLevelProgress::cmdPage_Click);
    cmdPage2 = skins::button(this, QStringLiteral("cmdPage2"), QStringLiteral("Prev Page"), {302, kBottom, 90, 22},
                             QStringLiteral("Display the previous page of skills."));
    cmdPage2->hide();
    connect(cmdPage2, &skinButton::Click, this, &frmLevelProgress::cmdPage2_Click);

    mdlFunctions::LayOutInBuiltInTheme(this);
}

void frmLevelProgress::cmdCalc_Click()
{
    const QByteArray name = procName("cmdCalc_Click");
    vb::Procedure proc(name.constData());
    // Every index from 1 to kRows is computed whichever page is shown, so the hidden page's bars
    // are filled too.
    for (int i = 1; i <= kRows; ++i) {
        // Reset for each row so no value carries over from the previous skill.
        double X = 0;
        double T = 0;
        readRow(proc, i, X, T);
        // The bar takes whatever TargetLevelProgress returns for the current experience X and the
        // target T.
        proc.step([&] { progProgress[i]->setValue(TargetLevelProgress(X, T)); });
    }
}

void frmLevelProgress::cmdPage_Click()
{
    cmdPage2->show();
    cmdPage->hide();
    fraPage2->show();
    fraPage1->hide();
}

void frmLevelProgress::cmdPage2_Click()
{
    cmdPage->show();
    cmdPage2->hide();
    fraPage1->show();
    fraPage2->hide();
}

void frmLevelProgress::ClearFields()
{
    for (int i = 1; i <= kRows; ++i) {
        txtExp[i]->clear();
        txtLevel[i]->clear();
        progProgress[i]->setValue(0);
        // Serving the event loop after each row keeps the window responsive. Because that can
        // unload the window, the loop stops before it touches the next row's widgets.
        vb::serveEventLoop();
        if (!stillLoaded())
            return;
    }
}
