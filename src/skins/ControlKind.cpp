/*
 * Names a widget's control kind and walks a window's controls. controlKind prefers a kind stored
 * on the widget by setControlKind and otherwise derives one from the widget's class.
 * forEachControl walks the widget tree depth first, calling visit for each named widget before its
 * children.
 */
#include "skins/ControlKind.h"

#include "skins/PictureBox.h"
#include "skins/VbLine.h"
#include "skins/skinButton.h"
#include "skins/vbProgress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVariant>

namespace skins {

namespace {
constexpr const char *kKindProperty = "vbKind";

const char *kindOfClass(const QWidget *w)
{
    // The first test that matches wins, so a class deriving from one tested later must be tested
    // before it.
    if (qobject_cast<const skinButton *>(w))
        return kind::skinbutton;
    if (qobject_cast<const QLabel *>(w))
        return kind::label;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return kind::textbox;
    if (qobject_cast<const QCheckBox *>(w))
        return kind::checkbox;
    if (qobject_cast<const QRadioButton *>(w))
        return kind::optionbutton;
    if (qobject_cast<const QGroupBox *>(w))
        return kind::frame;
    if (qobject_cast<const QListWidget *>(w))
        return kind::listbox;
    if (qobject_cast<const QComboBox *>(w))
        return kind::combobox;
    if (qobject_cast<const PictureBox *>(w))
        return kind::picturebox;
    if (qobject_cast<const VbLine *>(w))
        return kind::line;
    if (qobject_cast<const vbProgress *>(w))
        return kind::vbprogress;
    return "";
}

bool isControl(const QWidget *w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

void visitChildren(QWidget *parent, const std::function<void(QWidget *)> &visit)
{
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // A separate window is skipped together with everything inside it, since the recursion
        // below is never reached for it.
        if (!w || w->isWindow())
            continue;
        if (isControl(w))
            visit(w);
        // Recursion continues through unnamed widgets as well, so named controls inside them are
        // still found.
        visitChildren(w, visit);
    }
}
} // namespace

QString controlKind(const QWidget *control)
{
    const QVariant own = control->property(kKindProperty);
    // A kind set with setControlKind overrides the class, even when the class has no kind.
    if (own.isValid())
        return own.toString();
    return QString::fromLatin1(kindOfClass(control));
}

void setControlKind(QWidget *control, const char *kindName) { control->setProperty(kKindProperty, QString::fromLatin1(kindName)); }

void forEachControl(QWidget *window, const std::function<void(QWidget *)> &visit) { visitChildren(window, visit); }

} // namespace skins
