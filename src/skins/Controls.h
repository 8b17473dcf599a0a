#pragma once
// The one way windows build their controls in code: each control gets its design name (shared by
// a control array), its place in pixels and, where given, its tooltip. Labels always show plain
// text, so a page's text never turns into rich text.

#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QWidget;
class skinButton;

namespace skins {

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
