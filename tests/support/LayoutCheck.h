#pragma once
// What a user sees of a window's controls, checked from the controls themselves: every visible
// caption (label, check box, option button, frame heading) is whole in its control and inside its
// parent, no frame's heading is covered by its controls, no two visible sibling controls overlap
// unless the design stacks them, and every caption's colour stands out from the colour behind it.
// Owner-drawn buttons are read from the pixels they draw: each caption released (tabs also
// pressed), enabled and hovered, stands out from the face under it; disabled, it is greyed. The
// buttons are put back as they were; the hover uses the buttons' pointer probe, which is left
// unset afterwards. The tick of an enabled check box and the dot of an enabled option button are
// read from the pixels the style draws: most of the pixels the mark changes (their median) stand
// out from the box under them.

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace layoutcheck {

// Two sibling controls, by name, that the design lays one over the other; "*" stands for any
// control.
struct Stack {
    const char *lower;
    const char *upper;
};

// The WCAG contrast ratio of two colours, 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);
// The colour painted behind a control: its own or its nearest ancestor's filled background.
QColor backgroundBehind(const QWidget *control);
// The colour a frame's heading is drawn in by the style.
QColor frameHeadingColour(const QWidget *frame);

// The problems of what is visible inside root (a window, or a sub-window frame shown on it), one
// line each, naming the window and the controls. stacks are the design's overlaps.
QStringList problems(QWidget *root, const QList<Stack> &stacks);

// The problems of a window as loaded, and then of each sub-window of it (a frame hidden at load,
// shown over its siblings): shown alone, it must lie above the controls it covers and paint its
// own background, and what is inside it follows the rules above.
QStringList windowProblems(QWidget *window, const QList<Stack> &stacks);

} // namespace layoutcheck
