// One full redraw of a standard button with caption and picture, and one hover tick.

#include "skins/skinButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <benchmark/benchmark.h>

namespace {

// Holds a skinButton on a 120x60 window that is already shown, so each benchmark starts from a
// button that is on screen and drawn. The picture and geometry are set before show(), and the
// Refresh() call makes the first full draw happen here rather than inside the timing loop.
struct ShownButton {
    ShownButton()
    {
        window.resize(120, 60);
        button = skinButton::standard(&window, QStringLiteral("cmdBench"), QStringLiteral("&Lookup"));
        button->setPicture(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16).toImage());
        button->setGeometry(10, 10, 75, 23);
        window.show();
        button->Refresh();
    }
    QWidget window;
    skinButton *button;
};

// The flag flips on every iteration, so each setShowFocusRect call passes a value different from
// the last one.
void BM_Redraw(benchmark::State &state)
{
    ShownButton b;
    bool flag = false;
    for (auto _ : state) {
        // Setting the focus-rectangle flag redraws the current state, forced, and nothing else.
        b.button->setShowFocusRect(flag);
        flag = !flag;
    }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMicrosecond);

void BM_HoverTick(benchmark::State &state)
{
    // The probe reports the pointer as always over the button, and it is reset to nullptr after
    // the loop. A mouse move at (5,5), inside the 75x23 button, is sent once before the loop, so
    // only iTimer_Fire is timed.
    skinButton::setPointerProbe([](const skinButton &) { return true; });
    ShownButton b;
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b.button, &move);
    for (auto _ : state)
        b.button->iTimer_Fire();
    skinButton::setPointerProbe(nullptr);
}
BENCHMARK(BM_HoverTick)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the benchmarks run without a display, unless the caller has
    // chosen a platform already.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
