// Applying a theme to a window of the main window's size, and a progress-bar update.

#include "skins/PictureBox.h"
#include "skins/ProgramStyle.h"
#include "skins/ThemeEngine.h"
#include "skins/VbLine.h"
#include "skins/skinButton.h"
#include "skins/vbProgress.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <benchmark/benchmark.h>

namespace {

// About a hundred controls, as on the main window: labels, buttons, panels with check boxes,
// text and list boxes, picture boxes and lines.
struct MainSizedWindow {
    // The place lambda lays widgets on a grid of 10 columns, 95 px apart, with rows 60 px apart.
    // For example, n = 13 gives x = 10 + 3*95 = 295 and y = 10 + 1*60 = 70. The check boxes share
    // the same counter, even though their positions are relative to their panel. In all there are
    // 100 widgets.
    MainSizedWindow()
    {
        window.setObjectName(QStringLiteral("frmMain"));
        window.resize(1000, 700);
        int n = 0;
        auto place = [&](QWidget *w, const QString &name) {
            w->setObjectName(name);
            w->setGeometry(10 + (n % 10) * 95, 10 + (n / 10) * 60, 90, 22);
            ++n;
        };
        for (int i = 0; i < 5; ++i) {
            auto *panel = new QGroupBox(&window);
            place(panel, QStringLiteral("fraPanel%1").arg(i));
            for (int k = 0; k < 2; ++k)
                place(new QCheckBox(panel), QStringLiteral("chePanel%1").arg(k));
        }
        for (int i = 0; i < 40; ++i)
            place(new QLabel(QStringLiteral("label"), &window), i % 4 ? QStringLiteral("lblText%1").arg(i) : QStringLiteral("lblLevel"));
        for (int i = 0; i < 30; ++i)
            place(skinButton::standard(&window, QString(), QStringLiteral("Button")), QStringLiteral("cmdButton%1").arg(i));
        for (int i = 0; i < 5; ++i)
            place(new QLineEdit(&window), QStringLiteral("txtBox%1").arg(i));
        for (int i = 0; i < 3; ++i)
            place(new QListWidget(&window), QStringLiteral("lstBox%1").arg(i));
        for (int i = 0; i < 4; ++i)
            place(new PictureBox(&window), QStringLiteral("picBox%1").arg(i));
        for (int i = 0; i < 3; ++i)
            place(new VbLine(&window), QStringLiteral("linRule%1").arg(i));
        // processEvents handles the pending show and layout events, so they are not counted in the
        // first timed LoadTheme.
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
};

void BM_LoadTheme(benchmark::State &state)
{
    MainSizedWindow w;
    int round = 0;
    for (auto _ : state) {
        // Two themes in turn, so every set changes a colour.
        for (int i = 0; i < mdlFunctions::ThemeColourCount; ++i)
            mdlFunctions::ThemeColour(i) = QString::number(round % 2 ? 0x112233 * (i + 1) : mdlFunctions::StormyGrey[size_t(i)]);
        mdlFunctions::LoadTheme(&w.window);
        ++round;
    }
}
BENCHMARK(BM_LoadTheme)->Unit(benchmark::kMillisecond);

void BM_ProgressSetValue(benchmark::State &state)
{
    vbProgress bar;
    // Each value steps by 4099 and wraps at 1000000, which scatters the values over the range. For
    // example, after 244 steps the sum 1000156 wraps to 156.
    bar.setMax(1000000);
    int32_t v = 0;
    for (auto _ : state) {
        bar.setValue(v);
        v = (v + 4099) % 1000000;
    }
}
BENCHMARK(BM_ProgressSetValue)->Unit(benchmark::kNanosecond);

void BM_ProgressSetValueAndPaint(benchmark::State &state)
{
    vbProgress bar;
    bar.resize(300, 20);
    bar.setMax(1000000);
    // render draws the bar into this RGB32 image on every iteration, so the paint cost is measured
    // along with setValue.
    QImage target(bar.size(), QImage::Format_RGB32);
    int32_t v = 0;
    for (auto _ : state) {
        bar.setValue(v);
        bar.render(&target);
        v = (v + 4099) % 1000000;
    }
}
BENCHMARK(BM_ProgressSetValueAndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program style is applied once, before any benchmark builds its widgets.
    skins::useProgramStyle();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
