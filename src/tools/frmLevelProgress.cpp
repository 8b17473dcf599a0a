#include "tools/frmLevelProgress.h"

#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/VbError.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"
#include "skins/vbProgress.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace mdlRuneScape;

namespace {

constexpr int kRows = 23;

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
constexpr int kPageHeight = kFirstRowY + 12 * kRowHeight + 8;

} // namespace

frmLevelProgress::frmLevelProgress(QWidget *parent)
    : SkillCalculator(QStringLiteral("frmLevelProgress"), QStringLiteral("Skill Progress Calculator"), kRows, true,
                      QStringLiteral("Using the information below this will calculate your current progress of your target level."),
                      parent),
      progProgress(kRows + 1, nullptr), lblskill(kRows + 1, nullptr)
{
    setFixedSize(400, kPageY + kPageHeight + 40);

    auto page = [this](const char *name, const auto &rows) {
        auto *frame = new QGroupBox(this);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setGeometry(4, kPageY, 392, kPageHeight);
        addLabel(frame, "lblHeading", QStringLiteral("Current Experience"), {92, 14, 100, 16});
        addLabel(frame, "lblHeading", QStringLiteral("Target Lvl"), {178, 14, 60, 16});
        addLabel(frame, "lblHeading", QStringLiteral("Progress"), {222, 14, 60, 16});
        int y = kFirstRowY;
        for (const Row &r : rows) {
            const QString word = QString::fromLatin1(r.word);
            lblskill[r.index] = addLabel(frame, "lblskill", QString::fromLatin1(r.caption), {8, y + 2, 80, 16});
            addRowBoxes(r.index, word, frame, 92, 178, y);
            auto *bar = new vbProgress(frame);
            bar->setObjectName(QStringLiteral("progProgress"));
            bar->setToolTip(QStringLiteral("Your ") + word + QStringLiteral(" level progress is displayed here."));
            bar->setGeometry(222, y + 1, 160, 18);
            progProgress[r.index] = bar;
            y += kRowHeight;
        }
        return frame;
    };
    fraPage1 = page("fraPage1", kPage1);
    fraPage2 = page("fraPage2", kPage2);
    fraPage2->hide();

    const int bottom = kPageY + kPageHeight + 8;
    cmdCalc->setGeometry(8, bottom, 90, 22);
    cmdPage = skinButton::standard(this, QStringLiteral("cmdPage"), QStringLiteral("Next Page"));
    cmdPage->setToolTip(QStringLiteral("Display the next page of skills."));
    cmdPage->setGeometry(302, bottom, 90, 22);
    connect(cmdPage, &skinButton::Click, this, &frmLevelProgress::cmdPage_Click);
    cmdPage2 = skinButton::standard(this, QStringLiteral("cmdPage2"), QStringLiteral("Prev Page"));
    cmdPage2->setToolTip(QStringLiteral("Display the previous page of skills."));
    cmdPage2->setGeometry(302, bottom, 90, 22);
    cmdPage2->hide();
    connect(cmdPage2, &skinButton::Click, this, &frmLevelProgress::cmdPage2_Click);

    mdlFunctions::LayOutInBuiltInTheme(this);
}

void frmLevelProgress::cmdCalc_Click()
{
    const QByteArray name = procName("cmdCalc_Click");
    vb::Procedure proc(name.constData());
    for (int i = 1; i <= kRows; ++i) {
        double X = 0;
        double T = 0;
        readRow(proc, i, X, T);
        if (X > kBelowLevel99) {
            proc.step([&] { progProgress[i]->setValue(100); });
        } else if (X != 0 && T != 0) {
            int32_t E = 0;
            proc.step([&] { E = NextLevelExp(vb::CLng(T) - 1, 0); });
            proc.step([&] {
                if (E == 0)
                    vb::raise(vb::kDivisionByZero);
                progProgress[i]->setValue(vb::CLng(vb::Int(static_cast<double>(vb::CLng(X)) / E * 100)));
            });
        } else {
            proc.step([&] { progProgress[i]->setValue(0); });
        }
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
        vb::serveEventLoop();
        if (!stillLoaded())
            return;
    }
}
