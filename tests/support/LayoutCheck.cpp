#include "LayoutCheck.h"

#include "skins/ControlKind.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <cmath>

namespace layoutcheck {

namespace {

constexpr double kLeastContrast = 3.0;

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c) { return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue()); }

// How a control is named in a problem: its name, or its caption when it has none.
QString describe(const QWidget *w)
{
    QString text;
    if (auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (auto *g = qobject_cast<const QGroupBox *>(w))
        text = g->title();
    QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed %1)").arg(QLatin1String(w->metaObject()->className())) : w->objectName();
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.left(40));
    return name;
}

QString where(const QWidget *w) { return w->window()->objectName() + QStringLiteral(": ") + describe(w); }

// Widgets that hold controls; the controls' own parts (a list's viewport, a combo box's line
// edit) are not walked.
bool holdsControls(const QWidget *w)
{
    return qobject_cast<const QGroupBox *>(w) || w->metaObject() == &QWidget::staticMetaObject;
}

QList<QWidget *> visibleControls(const QWidget *parent)
{
    QList<QWidget *> out;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isWindow() && !w->objectName().startsWith(QLatin1String("qt_")) && w->isVisible())
            out.append(w);
    }
    return out;
}

QStyleOptionGroupBox frameOption(const QGroupBox *box)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = Qt::Alignment(box->alignment());
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!box->title().isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    if (box->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    return opt;
}

QRect headingRect(const QGroupBox *box)
{
    if (box->title().isEmpty())
        return {};
    const QStyleOptionGroupBox opt = frameOption(box);
    return box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
}

QColor textColour(const QWidget *w)
{
    const QPalette::ColorGroup group = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
    return w->palette().color(group, w->foregroundRole());
}

void checkContrast(QStringList &out, const QWidget *w, const QColor &fore, const QColor &back)
{
    const double ratio = contrastRatio(fore, back);
    if (ratio < kLeastContrast)
        out << QStringLiteral("%1: text %2 on %3, contrast %4").arg(where(w), fore.name(), back.name()).arg(ratio, 0, 'f', 2);
}

// The caption of a label, check box, option button or frame: whole, and readable.
void checkCaption(QStringList &out, QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (skins::controlKind(label) == QLatin1String(skins::kind::image))
            return;
        checkContrast(out, label, textColour(label), backgroundBehind(label));
        const QString text = label->text();
        if (text.isEmpty())
            return;
        const QFontMetrics fm(label->font());
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            const int height = label->heightForWidth(label->width());
            if (height > label->height())
                out << QStringLiteral("%1: wrapped text needs %2 px of height, has %3").arg(where(label)).arg(height).arg(label->height());
            for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (fm.horizontalAdvance(word) > room.width())
                    out << QStringLiteral("%1: the word \"%2\" is wider than the label").arg(where(label), word);
        } else {
            const QSize need = fm.size(0, text);
            if (need.width() > room.width() || need.height() > room.height())
                out << QStringLiteral("%1: text needs %2 x %3 px, has %4 x %5")
                           .arg(where(label))
                           .arg(need.width())
                           .arg(need.height())
                           .arg(room.width())
                           .arg(room.height());
        }
        return;
    }
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        auto *box = static_cast<QAbstractButton *>(w);
        checkContrast(out, box, textColour(box), backgroundBehind(box));
        const QSize need = box->sizeHint();
        if (!box->text().isEmpty() && (need.width() > box->width() || need.height() > box->height()))
            out << QStringLiteral("%1: needs %2 x %3 px, has %4 x %5").arg(where(box)).arg(need.width()).arg(need.height()).arg(box->width()).arg(box->height());
        return;
    }
    if (auto *frame = qobject_cast<QGroupBox *>(w); frame && !frame->title().isEmpty()) {
        const QColor back = frame->autoFillBackground() ? frame->palette().color(frame->backgroundRole()) : backgroundBehind(frame->parentWidget());
        checkContrast(out, frame, frameHeadingColour(frame), back);
        const QRect heading = headingRect(frame);
        if (heading.right() >= frame->width() || QFontMetrics(frame->font()).horizontalAdvance(frame->title()) > heading.width())
            out << QStringLiteral("%1: heading wider than the frame").arg(where(frame));
    }
}

bool matches(const char *pattern, const QWidget *w) { return QLatin1String(pattern) == QLatin1String("*") || w->objectName() == QLatin1String(pattern); }

bool designStack(const QList<Stack> &stacks, const QWidget *lower, const QWidget *upper)
{
    for (const Stack &s : stacks)
        if (matches(s.lower, lower) && matches(s.upper, upper))
            return true;
    return false;
}

// Below before above, as the parent paints its children.
int stackIndex(const QWidget *w) { return int(w->parentWidget()->children().indexOf(const_cast<QWidget *>(w))); }

// edges: whether a caption must lie inside the container (a window the user can resize shows
// what fits; its controls keep their places).
void walk(QStringList &out, QWidget *container, const QList<Stack> &stacks, bool edges = true)
{
    const QList<QWidget *> controls = visibleControls(container);
    const auto *frame = qobject_cast<QGroupBox *>(container);
    const QRect heading = frame ? headingRect(frame) : QRect();
    for (int i = 0; i < controls.size(); ++i) {
        QWidget *w = controls[i];
        checkCaption(out, w);
        const bool hasCaption = qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QGroupBox *>(w);
        if (edges && hasCaption && !container->rect().contains(w->geometry()))
            out << QStringLiteral("%1: cut by the edge of %2").arg(where(w), describe(container));
        if (heading.isValid() && heading.intersects(w->geometry()))
            out << QStringLiteral("%1: covers the heading of %2").arg(where(w), describe(container));
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *other = controls[j];
            if (!w->geometry().intersects(other->geometry()))
                continue;
            QWidget *lower = stackIndex(w) < stackIndex(other) ? w : other;
            QWidget *upper = lower == w ? other : w;
            if (!designStack(stacks, lower, upper))
                out << QStringLiteral("%1 and %2 overlap").arg(where(lower), describe(upper));
        }
        if (holdsControls(w))
            walk(out, w, stacks);
    }
}

QWidget *controlsOf(QWidget *window)
{
    if (auto *main = qobject_cast<QMainWindow *>(window); main && main->centralWidget())
        return main->centralWidget();
    return window;
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor backgroundBehind(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget())
        if (w->isWindow() || w->autoFillBackground())
            return w->palette().color(w->backgroundRole());
    return {};
}

QColor frameHeadingColour(const QWidget *frame)
{
    const auto *box = qobject_cast<const QGroupBox *>(frame);
    if (!box)
        return {};
    const QStyleOptionGroupBox opt = frameOption(box);
    return QColor::fromRgba(uint(box->style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, &opt, box)));
}

QStringList problems(QWidget *root, const QList<Stack> &stacks)
{
    QStringList out;
    QWidget *container = root->isWindow() ? controlsOf(root) : root;
    if (!root->isWindow())
        checkCaption(out, root);
    const bool fixedSize = root->window()->minimumSize() == root->window()->maximumSize();
    walk(out, container, stacks, !root->isWindow() || fixedSize);
    return out;
}

QStringList windowProblems(QWidget *window, const QList<Stack> &stacks)
{
    QStringList out = problems(window, stacks);
    // The sub-windows: frames hidden at load whose parent shows.
    QList<QGroupBox *> subWindows;
    for (QGroupBox *frame : window->findChildren<QGroupBox *>())
        if (frame->isHidden() && frame->parentWidget()->isVisible() && frame->window() == window)
            subWindows.append(frame);
    for (QGroupBox *frame : subWindows) {
        frame->show();
        for (QWidget *sibling : visibleControls(frame->parentWidget())) {
            if (sibling == frame || !sibling->geometry().intersects(frame->geometry()))
                continue;
            // Alternates the design stacks in one place (only one of them shows at a time).
            if (designStack(stacks, sibling, frame) || designStack(stacks, frame, sibling))
                continue;
            if (stackIndex(sibling) > stackIndex(frame))
                out << QStringLiteral("%1: drawn over the sub-window %2").arg(where(sibling), describe(frame));
            else if (!frame->autoFillBackground())
                out << QStringLiteral("%1: the sub-window shows %2 through it").arg(where(frame), describe(sibling));
        }
        out << problems(frame, stacks);
        frame->hide();
    }
    out.removeDuplicates();
    return out;
}

} // namespace layoutcheck
