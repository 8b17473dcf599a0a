#pragma once
// A control's kind: the lower-case kind name the theme engine matches on, beside the window's name
// and the control's name (objectName). Windows pick the widget class of the kind they want and
// give the control its name; the class gives the kind:
//
//   QLabel "label"            QLineEdit, QTextEdit, QPlainTextEdit "textbox"
//   QGroupBox "frame"         QCheckBox "checkbox"          QRadioButton "optionbutton"
//   QListWidget "listbox"     QComboBox "combobox"          skinButton "skinbutton"
//   PictureBox "picturebox"   VbLine "line"                 vbProgress "vbprogress"
//
// A widget whose class gives the wrong kind says so with setControlKind (a QLabel showing a
// picture is an "image", a QListWidget listing files a "filelistbox").
//
// The controls of a window are its named descendant widgets, parents before their children, in
// creation order. Unnamed widgets (and Qt's own "qt_..." parts) are parts of a control; another
// window inside the window is not part of it.

#include <QString>
#include <functional>

class QWidget;

namespace skins {

namespace kind {
inline constexpr const char *label = "label";
inline constexpr const char *textbox = "textbox";
inline constexpr const char *frame = "frame";
inline constexpr const char *checkbox = "checkbox";
inline constexpr const char *optionbutton = "optionbutton";
inline constexpr const char *picturebox = "picturebox";
inline constexpr const char *listbox = "listbox";
inline constexpr const char *combobox = "combobox";
inline constexpr const char *filelistbox = "filelistbox";
inline constexpr const char *drivelistbox = "drivelistbox";
inline constexpr const char *dirlistbox = "dirlistbox";
inline constexpr const char *line = "line";
inline constexpr const char *skinbutton = "skinbutton";
inline constexpr const char *vbprogress = "vbprogress";
inline constexpr const char *image = "image";
inline constexpr const char *shape = "shape";
inline constexpr const char *webbrowser = "webbrowser";
} // namespace kind

// The control's kind name; "" for a widget of no kind.
QString controlKind(const QWidget *control);
// Gives a control a kind other than its class's.
void setControlKind(QWidget *control, const char *kindName);

// Calls visit for every control of the window, in order.
void forEachControl(QWidget *window, const std::function<void(QWidget *)> &visit);

} // namespace skins
