#pragma once
// The one way windows build their controls in code: each control gets its design name (shared by
// a control array), its place in pixels and, where given, its tooltip. Labels always show plain
// text, so a page's text never turns into rich text.

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class skinButton;

namespace skins {

// The program's font, the one every window is laid out in (the application's font; owner-drawn
// buttons and a few text boxes choose their own).
QFont programFont();

// Names and places a control of a class the makers below do not make (a picture box, a progress
// bar, a multi-line text box, a list class of the window's own); the makers below use it too.
template <class W>
W *place(W *control, const QString &name, const QRect &box, const QString &tip = {})
{
    if (!name.isEmpty())
        control->setObjectName(name);
    control->setGeometry(box);
    if (!tip.isEmpty())
        control->setToolTip(tip);
    return control;
}

// A plain-text label; an empty name leaves the label unnamed (a caption the theme treats as part
// of its frame's text).
QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &box, const QString &tip = {});
// A label that shows a picture (control kind "image").
QLabel *image(QWidget *parent, const QString &name, const QRect &box, const QString &tip = {});
// A one-line text box; maxLength 0 leaves the length free.
QLineEdit *textBox(QWidget *parent, const QString &name, int maxLength, const QRect &box, const QString &tip = {});
// The program's standard owner-drawn button.
skinButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &box, const QString &tip = {});
QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, const QRect &box, const QString &tip = {});
QRadioButton *optionButton(QWidget *parent, const QString &name, const QString &caption, const QRect &box, const QString &tip = {});
QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, const QRect &box);
// A drop-down list of fixed items, none chosen.
QComboBox *comboBox(QWidget *parent, const QString &name, const QStringList &items, const QRect &box, const QString &tip = {});
QListWidget *listBox(QWidget *parent, const QString &name, const QRect &box, const QString &tip = {});

} // namespace skins
