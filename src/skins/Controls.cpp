/*
 * Each maker creates the widget under its parent, applies only what is specific to its kind, and
 * then passes it to place, which sets the name, the geometry and the tooltip. Every control a
 * window builds in code therefore gets its name, box and tip in one shared way.
 */
#include "skins/Controls.h"

#include "skins/ControlKind.h"
#include "skins/skinButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace skins {

QFont programFont()
{
    QFont f(skinButton::standardFontFamily());
    // A fractional point size, set on top of the standard button font family.
    f.setPointSizeF(8.25);
    return f;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &box, const QString &tip)
{
    auto *l = new QLabel(parent);
    // With plain text, markup characters in the text are shown as written.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return place(l, name, box, tip);
}

QLabel *image(QWidget *parent, const QString &name, const QRect &box, const QString &tip)
{
    auto *l = new QLabel(parent);
    // The theme rules have no row for this kind, so the theme engine leaves image labels
    // uncoloured.
    setControlKind(l, kind::image);
    return place(l, name, box, tip);
}

QLineEdit *textBox(QWidget *parent, const QString &name, int maxLength, const QRect &box, const QString &tip)
{
    auto *t = new QLineEdit(parent);
    // A length of zero or less keeps the line edit's own default limit.
    if (maxLength > 0)
        t->setMaxLength(maxLength);
    return place(t, name, box, tip);
}

skinButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &box, const QString &tip)
{
    // The name is given twice: once to build the standard button and once to place it.
    return place(skinButton::standard(parent, name, caption), name, box, tip);
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, const QRect &box, const QString &tip)
{
    return place(new QCheckBox(caption, parent), name, box, tip);
}

QRadioButton *optionButton(QWidget *parent, const QString &name, const QString &caption, const QRect &box, const QString &tip)
{
    return place(new QRadioButton(caption, parent), name, box, tip);
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, const QRect &box)
{
    // A frame takes no tooltip, so an empty tip leaves the tooltip unset.
    return place(new QGroupBox(caption, parent), name, box, QString());
}

QComboBox *comboBox(QWidget *parent, const QString &name, const QStringList &items, const QRect &box, const QString &tip)
{
    auto *c = new QComboBox(parent);
    c->addItems(items);
    // With index -1 the box shows nothing until the user picks an item.
    c->setCurrentIndex(-1);
    return place(c, name, box, tip);
}

QListWidget *listBox(QWidget *parent, const QString &name, const QRect &box, const QString &tip)
{
    return place(new QListWidget(parent), name, box, tip);
}

} // namespace skins
