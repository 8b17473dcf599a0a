#include "skins/ThemeEngine.h"

#include "core/Settings.h"
#include "core/mdlFunctions.h"
#include "platform/ProgramFolder.h"
#include "runtime/Colors.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/ControlKind.h"
#include "skins/PictureBox.h"
#include "skins/VbLine.h"
#include "skins/skinButton.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QWidget>
#include <utility>
#include <vector>

namespace mdlFunctions {

namespace {

enum Slot : int {
    None = -1,
    ButtonBack = 0,
    ButtonBackOverSlot,
    ButtonFore,
    ButtonForeOverSlot,
    TextBack,
    TextFore,
    FormBack,
    LabelFore,
    StatsFore,
    PanelBack,
};

using Colours = std::array<QString, ThemeColourCount>;

// The first row that matches a control (its kind, its window's name and its own name, all in
// lower case; an empty list matches anything) says which colours it takes.
struct Rule {
    QStringList kinds;
    QStringList windows;
    QStringList names;
    int back = None;
    int fore = None;
    int border = None;
    bool button = false;
};

const std::vector<Rule> &rules()
{
    using namespace skins::kind;
    static const std::vector<Rule> table = {
        {{label}, {"frmmain", "frmstatslookup"}, {"lbllevel", "lblnextxp", "lblexperience", "lblskillname", "lblrank", "lblcombat", "lblclass"}, None, StatsFore},
        {{label}, {}, {}, None, LabelFore},
        {{skinbutton}, {}, {}, None, None, None, true},
        // The panel-coloured frames, check boxes and option buttons take the label colour too: a
        // caption left in its design colour could not be read on another theme's panels.
        {{frame}, {"frmmain"}, {"framinigames", "frahighscores", "fraitempricer", "fraworldmenu", "fraworldswitcher"}, PanelBack, LabelFore},
        {{frame}, {"frmsettings"}, {}, PanelBack, LabelFore},
        {{frame}, {}, {}, FormBack, LabelFore},
        {{checkbox}, {"frmmain"}, {"chedisableworlds", "chedetail"}, PanelBack, LabelFore},
        {{checkbox}, {"frmsettings"}, {}, PanelBack, LabelFore},
        {{checkbox}, {}, {}, FormBack, LabelFore},
        {{optionbutton}, {"frmsettings"}, {}, PanelBack, LabelFore},
        {{optionbutton}, {}, {}, FormBack, LabelFore},
        {{textbox}, {"frmcredits"}, {}, FormBack, TextFore},
        {{textbox}, {}, {}, TextBack, TextFore},
        {{listbox, combobox, filelistbox, drivelistbox, dirlistbox}, {}, {}, TextBack, TextFore},
        {{line}, {}, {}, None, None, LabelFore},
        {{picturebox}, {"frmthemes"}, {}},
        {{picturebox}, {}, {}, FormBack},
    };
    return table;
}

const Rule *ruleFor(const QString &kind, const QString &window, const QString &name)
{
    for (const Rule &r : rules()) {
        if (r.kinds.contains(kind) && (r.windows.isEmpty() || r.windows.contains(window)) && (r.names.isEmpty() || r.names.contains(name)))
            return &r;
    }
    return nullptr;
}

// Boxes that show text on a base colour; other kinds show their window colour.
bool isTextKind(const QString &kind)
{
    using namespace skins::kind;
    return kind == textbox || kind == listbox || kind == combobox || kind == filelistbox || kind == drivelistbox || kind == dirlistbox;
}

// A themed control keeps its colours when it is disabled, but its text is greyed out: drawn
// halfway between the text colour and the colour the text lies on (a box's base, any other
// control's window colour), in every theme.
void keepDisabledGroup(QPalette &p, bool textOnBase)
{
    const QPalette::ColorRole textBack = textOnBase ? QPalette::Base : QPalette::Window;
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> textOn[] = {
        {QPalette::Text, textBack}, {QPalette::ButtonText, QPalette::Button}, {QPalette::WindowText, QPalette::Window}};
    for (const auto &[text, back] : textOn) {
        const QColor t = p.color(QPalette::Active, text), b = p.color(QPalette::Active, back);
        p.setColor(QPalette::Disabled, text, QColor((t.red() + b.red()) / 2, (t.green() + b.green()) / 2, (t.blue() + b.blue()) / 2));
    }
}

void setRoles(QWidget *w, const QString &kind, std::initializer_list<QPalette::ColorRole> roles, int32_t colour)
{
    QPalette p = w->palette();
    const QColor c = vb::toQColor(colour);
    for (QPalette::ColorRole role : roles)
        p.setColor(role, c);
    keepDisabledGroup(p, isTextKind(kind));
    w->setPalette(p);
}

void setBackColor(QWidget *w, const QString &kind, int32_t colour)
{
    if (auto *b = qobject_cast<skinButton *>(w)) {
        b->setBackColor(colour);
    } else if (auto *pic = qobject_cast<PictureBox *>(w)) {
        pic->setBackColor(colour);
    } else if (isTextKind(kind)) {
        setRoles(w, kind, {QPalette::Base, QPalette::Button}, colour);
    } else {
        // Buttons-like controls (check and option boxes) fill their background from another role.
        setRoles(w, kind, {QPalette::Window, w->backgroundRole()}, colour);
        w->setAutoFillBackground(true);
    }
}

// The surface that shows a window's own colour: a main window's menu bar and menus keep the
// desktop's colours, as menus are not themed.
QWidget *formSurface(QWidget *window)
{
    if (auto *main = qobject_cast<QMainWindow *>(window); main && main->centralWidget())
        return main->centralWidget();
    return window;
}

void setForeColor(QWidget *w, const QString &kind, int32_t colour)
{
    if (auto *b = qobject_cast<skinButton *>(w))
        b->setForeColor(colour);
    else if (isTextKind(kind))
        setRoles(w, kind, {QPalette::Text, QPalette::ButtonText}, colour);
    else if (kind == QLatin1String(skins::kind::frame))
        // The style draws a frame's heading in the text colour; its captions use the window text.
        setRoles(w, kind, {QPalette::WindowText, QPalette::Text}, colour);
    else
        setRoles(w, kind, {QPalette::WindowText}, colour);
}

void setBorderColor(QWidget *w, int32_t colour)
{
    if (auto *l = qobject_cast<VbLine *>(w))
        l->setBorderColor(colour);
    else
        vb::raise("Object doesn't support this property or method");
}

// The colour number of a slot's text; out of range or not a number fails.
int32_t colourOf(const QString &slotText) { return vb::CLng(slotText); }

QString windowName(const QWidget *window) { return window ? window->objectName() : QString(); }

// Recolours the window and its controls from colours (none blank), each property on its own.
void applyColours(QWidget *window, const Colours &colours, int buttonType, vb::Procedure &proc)
{
    proc.step([&] { setBackColor(formSurface(window), QString(), colourOf(colours[FormBack])); });
    const QString windowKey = windowName(window).toLower();
    // The event loop is not served between controls: handlers run from here could close the window
    // or apply a theme again in the middle of the walk, and a window takes well under a
    // millisecond to recolour.
    skins::forEachControl(window, [&](QWidget *control) {
        const QString kind = skins::controlKind(control);
        const Rule *rule = ruleFor(kind, windowKey, control->objectName().toLower());
        if (!rule)
            return;
        if (rule->button) {
            auto *b = qobject_cast<skinButton *>(control);
            if (!b)
                return;
            // The button draws once, after its five properties are set.
            b->DisableRefresh();
            proc.step([&] { b->setBackColor(colourOf(colours[ButtonBack])); });
            proc.step([&] { b->setBackOver(colourOf(colours[ButtonBackOverSlot])); });
            proc.step([&] { b->setForeColor(colourOf(colours[ButtonFore])); });
            proc.step([&] { b->setForeOver(colourOf(colours[ButtonForeOverSlot])); });
            proc.step([&] { b->setButtonType(buttonType); });
            b->Refresh();
            return;
        }
        if (rule->back != None)
            proc.step([&] { setBackColor(control, kind, colourOf(colours[rule->back])); });
        if (rule->fore != None)
            proc.step([&] { setForeColor(control, kind, colourOf(colours[rule->fore])); });
        if (rule->border != None)
            proc.step([&] { setBorderColor(control, colourOf(colours[rule->border])); });
    });
}

Colours builtInColours()
{
    Colours c;
    for (int i = 0; i < ThemeColourCount; ++i)
        c[i] = QString::number(StormyGrey[i]);
    return c;
}

bool endsWithLineEnd(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0 || !f.seek(f.size() - 1))
        return false;
    char last = 0;
    return f.getChar(&last) && last == '\n';
}

} // namespace

QString &ThemeColour(int slot)
{
    static const std::array<QString *, ThemeColourCount> globals = {&ButtonBackColor, &ButtonBackOver, &ButtonForeColor, &ButtonForeOver,
                                                                    &TextBackColor,   &TextForeColor,  &FormBackColor,   &LabelForeColor,
                                                                    &StatsForeColor,  &PanelBackColor};
    if (slot < 0 || slot >= ThemeColourCount)
        vb::raise(vb::kSubscriptOutOfRange);
    return *globals[size_t(slot)];
}

void LoadThemeData(const QString &name, QWidget *window)
{
    vb::Procedure proc("mdlFunctions.LoadThemeData", name, windowName(window));
    bool read = false;
    proc.step([&] {
        const QString path = ThemeFilePath(name);
        if (path.isEmpty() || !FileExists(path))
            return;
        const QStringList lines = ThemeFileLines(path);
        if (lines.size() < ThemeColourCount)
            return;
        LoadedThemeName = name;
        for (int i = 0; i < ThemeColourCount; ++i)
            ThemeColour(i) = vb::NumberText(vb::Val(lines[i]));
        read = true;
    });
    if (!read) {
        LoadedThemeName = QString::fromLatin1(BuiltInThemeName);
        const Colours builtIn = builtInColours();
        for (int i = 0; i < ThemeColourCount; ++i)
            ThemeColour(i) = builtIn[size_t(i)];
    }
    LoadTheme(window);
}

void LoadTheme(QWidget *window)
{
    if (!window)
        return;
    vb::Procedure proc("mdlFunctions.LoadTheme", windowName(window));
    proc.logEachFailureOnce(); // the same failure for every control is one line
    if (vb::Trim(LoadedThemeName).isEmpty())
        LoadedThemeName = QString::fromLatin1(BuiltInThemeName);
    if (ThemeButtonType == 0)
        ThemeButtonType = 18;
    const Colours builtIn = builtInColours();
    Colours colours;
    for (int i = 0; i < ThemeColourCount; ++i) {
        QString &slot = ThemeColour(i);
        if (vb::Trim(slot).isEmpty())
            slot = builtIn[size_t(i)];
        colours[size_t(i)] = slot;
    }
    applyColours(window, colours, ThemeButtonType, proc);
}

void LoadThemeButton(QWidget *window, int32_t &style)
{
    vb::Procedure proc("mdlFunctions.LoadThemeButton", windowName(window), style);
    proc.logEachFailureOnce(); // the same failure for every control is one line
    if (style == 0)
        style = 18;
    if (!window)
        return;
    skins::forEachControl(window, [&](QWidget *control) {
        if (auto *b = qobject_cast<skinButton *>(control))
            proc.step([&] { b->setButtonType(style); });
    });
}

void ThemePrologue(QWidget *window)
{
    if (mdlRuneScape::ThemeName.toLower() != QLatin1String("stormy grey"))
        LoadThemeData(mdlRuneScape::ThemeName, window);
    if (mdlRuneScape::ThemeButton != 18)
        LoadThemeButton(window, mdlRuneScape::ThemeButton);
}

void LayOutInBuiltInTheme(QWidget *window)
{
    if (!window)
        return;
    vb::Procedure proc("mdlFunctions.LoadTheme", windowName(window));
    proc.logEachFailureOnce(); // the same failure for every control is one line
    applyColours(window, builtInColours(), 18, proc);
}

void resetThemeState()
{
    LoadedThemeName.clear();
    ThemeButtonType = 0;
    for (int i = 0; i < ThemeColourCount; ++i)
        ThemeColour(i).clear();
}

QString ThemesFolder() { return platform::programPath(QStringLiteral("Themes")); }

bool isPlainThemeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
        int key = c.unicode();
        NoInvalidFileChars(key);
        if (key == 0)
            return false;
    }
    return true;
}

QString ThemeFilePath(const QString &name)
{
    if (!isPlainThemeName(name))
        return QString();
    const QDir folder(ThemesFolder());
    const QString fileName = name + QStringLiteral(".tvt");
    const QString exact = folder.filePath(fileName);
    if (QFileInfo(exact).absolutePath() != folder.absolutePath())
        return QString();
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList files = folder.entryList({QStringLiteral("*.tvt")}, QDir::Files);
    for (const QString &f : files)
        if (f.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder.filePath(f);
    return exact;
}

QStringList ThemeFileLines(const QString &path)
{
    const QString text = LoadFile(path);
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!endsWithLineEnd(path))
        lines.removeLast();
    return lines;
}

QStringList ThemeNames()
{
    QStringList names = QDir(ThemesFolder()).entryList({QStringLiteral("*.tvt")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (QString &n : names)
        n.chop(4);
    return names;
}

} // namespace mdlFunctions
