#include "LayoutCheck.h"

#include "platform/TextEngine.h"
#include "runtime/Colors.h"
#include "skins/ControlKind.h"
#include "skins/skinButton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QMainWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <algorithm>

namespace layoutcheck {

namespace {

constexpr double kLeastContrast = vb::kLeastReadableContrast;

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
    else if (auto *b = qobject_cast<const skinButton *>(w))
        text = b->Caption();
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

// ---- Owner-drawn buttons: their captions as drawn ----

// Draws with the standard engine and notes, for each piece of text, its colour and the mean
// colour of the pixels it covered (the face under the glyphs, read before they were drawn).
class CaptionRecorder : public platform::TextEngine {
public:
    struct Layer {
        int32_t colour = 0;
        int32_t face = 0;
        int pixels = 0; // how many pixels the text changed
    };

    QSize measure(const QString &text, const QFont &font, int width) const override
    {
        return standard().measure(text, font, width);
    }
    void draw(platform::PixelSurface &surface, const QString &text, const QFont &font, const platform::Rect &box,
              platform::TextAlign align, int32_t colour) const override
    {
        const QImage before = surface.image().copy();
        standard().draw(surface, text, font, box, align, colour);
        Layer layer{colour, 0, 0};
        qint64 r = 0, g = 0, b = 0;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                const QRgb was = before.pixel(x, y);
                if (was == surface.image().pixel(x, y))
                    continue;
                r += qRed(was), g += qGreen(was), b += qBlue(was);
                ++layer.pixels;
            }
        }
        if (layer.pixels > 0)
            layer.face = vb::RGB(int(r / layer.pixels), int(g / layer.pixels), int(b / layer.pixels));
        layers.push_back(layer);
    }
    mutable QList<Layer> layers;
};

// The caption of the button as it is drawn in its present look: the last piece of text drawn
// (an engraved caption's shadow comes first, the text itself last).
CaptionRecorder::Layer captionAsDrawn(skinButton *b)
{
    if (b->redrawCount() == 0)
        b->Refresh(); // shown in a sub-window that has not been painted yet
    CaptionRecorder recorder;
    b->setTextEngine(&recorder); // lays out and redraws in the look last drawn
    b->setTextEngine(nullptr);
    return recorder.layers.isEmpty() ? CaptionRecorder::Layer{} : recorder.layers.last();
}

// Puts the pointer over the button (true) or takes it away, as the hover timer sees it.
void hover(skinButton *b, bool over)
{
    if (over) {
        skinButton::setPointerProbe([b](const skinButton &button) { return &button == b; });
        const QPoint at(b->width() / 2, b->height() / 2);
        QMouseEvent move(QEvent::MouseMove, at, b->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b, &move);
    } else {
        skinButton::setPointerProbe([](const skinButton &) { return false; });
        b->iTimer_Fire();
        skinButton::setPointerProbe(nullptr);
    }
}

QString colourName(int32_t colour) { return vb::toQColor(colour).name(); }

void checkButtonCaption(QStringList &out, const skinButton *b, const CaptionRecorder::Layer &caption, const QString &look)
{
    if (caption.pixels == 0) {
        out << QStringLiteral("%1 (%2): caption not drawn").arg(where(b), look);
        return;
    }
    const double ratio = vb::contrastRatio(caption.colour, caption.face);
    if (ratio < kLeastContrast)
        out << QStringLiteral("%1 (%2): caption %3 on %4, contrast %5")
                   .arg(where(b), look, colourName(caption.colour), colourName(caption.face))
                   .arg(ratio, 0, 'f', 2);
}

// The caption in the look the button shows (released or pressed): readable when enabled, hovered
// or not; greyed when disabled (drawn, in another colour than when enabled).
void checkButtonLooks(QStringList &out, skinButton *b, const QString &state)
{
    b->setEnabled(true);
    const CaptionRecorder::Layer enabled = captionAsDrawn(b);
    checkButtonCaption(out, b, enabled, state);
    b->setEnabled(false);
    const CaptionRecorder::Layer disabled = captionAsDrawn(b);
    if (disabled.pixels == 0)
        out << QStringLiteral("%1 (%2, disabled): caption not drawn").arg(where(b), state);
    else if (disabled.colour == enabled.colour)
        out << QStringLiteral("%1 (%2, disabled): caption drawn as when enabled, %3").arg(where(b), state, colourName(disabled.colour));
    b->setEnabled(true);
    hover(b, true);
    checkButtonCaption(out, b, captionAsDrawn(b), state + QStringLiteral(", hovered"));
    hover(b, false);
}

// Every button's caption, released; a latching button's (a tab's) also pressed. The button is
// left as it was.
void checkButton(QStringList &out, skinButton *b)
{
    if (b->Caption().trimmed().isEmpty())
        return;
    const bool wasLatched = b->Value();
    const bool wasEnabled = b->Enabled();
    if (b->CheckBoxBehaviour()) {
        for (const bool latched : {false, true}) {
            b->setValue(latched);
            checkButtonLooks(out, b, latched ? QStringLiteral("pressed") : QStringLiteral("released"));
        }
        b->setValue(wasLatched);
    } else {
        checkButtonLooks(out, b, QStringLiteral("released"));
    }
    b->setEnabled(wasEnabled);
}

// ---- Check boxes and option buttons: their ticks and dots as drawn ----

// The box of a check box or option button drawn by the style, without and with its tick or dot.
QImage indicator(const QAbstractButton *box, bool ticked)
{
    const bool radio = qobject_cast<const QRadioButton *>(box);
    QStyleOptionButton opt;
    opt.initFrom(box);
    opt.state |= ticked ? QStyle::State_On : QStyle::State_Off;
    opt.rect = box->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, box);
    QImage image(opt.rect.size(), QImage::Format_RGB32);
    image.fill(backgroundBehind(box));
    QPainter painter(&image);
    painter.translate(-opt.rect.topLeft());
    box->style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &opt, &painter, box);
    return image;
}

// An enabled box's tick or dot stands out from the box by most of its pixels: the median contrast
// of the pixels the mark changes, each against the same pixel unticked, is at least the least
// readable contrast (a faint mark with one strong edge pixel fails). A disabled one is greyed, as
// captions are.
void checkTick(QStringList &out, const QAbstractButton *box)
{
    if (!box->isEnabled())
        return;
    const QImage off = indicator(box, false), on = indicator(box, true);
    struct Pixel {
        double ratio;
        QRgb mark, under;
    };
    QList<Pixel> changed;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            if (on.pixel(x, y) != off.pixel(x, y))
                changed.append({contrastRatio(on.pixel(x, y), off.pixel(x, y)), on.pixel(x, y), off.pixel(x, y)});
    const QString mark = qobject_cast<const QRadioButton *>(box) ? QStringLiteral("dot") : QStringLiteral("tick");
    if (changed.isEmpty()) {
        out << QStringLiteral("%1: %2 not drawn").arg(where(box), mark);
        return;
    }
    const auto middle = changed.begin() + changed.size() / 2;
    std::nth_element(changed.begin(), middle, changed.end(), [](const Pixel &a, const Pixel &b) { return a.ratio < b.ratio; });
    if (middle->ratio < kLeastContrast)
        out << QStringLiteral("%1: %2 mostly %3 on %4, median contrast %5 over %6 pixels")
                   .arg(where(box), mark, QColor(middle->mark).name(), QColor(middle->under).name())
                   .arg(middle->ratio, 0, 'f', 2)
                   .arg(changed.size());
}

// The caption of a label, check box, option button or frame: whole, and readable.
void checkCaption(QStringList &out, QWidget *w)
{
    if (auto *button = qobject_cast<skinButton *>(w)) {
        checkButton(out, button);
        return;
    }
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
        checkTick(out, box);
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

double contrastRatio(const QColor &a, const QColor &b) { return vb::contrastRatio(vb::fromQColor(a), vb::fromQColor(b)); }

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
