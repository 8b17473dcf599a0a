#pragma once
// Themes: a named set of ten colours kept in Themes/<name>.tvt in the program folder, one decimal
// colour number (red in the low byte) per line, each line ended by CR LF.
//
// LoadThemeData reads a theme file into the theme state (or the built-in "Stormy Grey"),
// LoadTheme recolours a window and its controls from the theme state by the control's kind, the
// window's name and the control's name, and LoadThemeButton gives every skinButton of a window one
// style. Every window but the splash and selection-screenshot windows calls ThemePrologue from its
// load handler.
//
// Colours set by the engine stay on the control they are set on: each control gets its own
// palette roles (children with their own colours keep them), and the controls it skips paint from
// their own properties.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QWidget;

namespace mdlFunctions {

// The theme state. The ten colours are held as decimal text, as read from the file.
inline QString LoadedThemeName;
inline int32_t ThemeButtonType = 0;
inline QString ButtonBackColor;
inline QString ButtonBackOver;
inline QString ButtonForeColor;
inline QString ButtonForeOver;
inline QString TextBackColor;
inline QString TextForeColor;
inline QString FormBackColor;
inline QString LabelForeColor;
inline QString StatsForeColor;
inline QString PanelBackColor;

inline constexpr int ThemeColourCount = 10;
inline constexpr const char *BuiltInThemeName = "Stormy Grey";
// The built-in theme's colours, in file order.
inline constexpr std::array<int32_t, ThemeColourCount> StormyGrey = {13092807, 0, 0, 16777215, 3355443,
                                                                      16777215, 0, 10066329, 16777215, 2171169};
// The theme colour global of a slot (0 to 9, file order).
QString &ThemeColour(int slot);

// Reads the theme of name into the theme state (the built-in theme when its file is missing, has
// fewer than ten lines, or name is not a plain theme name), then LoadTheme(window).
void LoadThemeData(const QString &name, QWidget *window);
// Recolours the window and its controls from the theme state; every button gets ThemeButtonType.
void LoadTheme(QWidget *window);
// Gives every skinButton of the window the style; a style of 0 becomes 18, also in the caller's
// variable.
void LoadThemeButton(QWidget *window, int32_t &style);
// The two theme steps of a window's load handler: the current theme's colours unless it is
// "Stormy Grey" (in any letter case), the current button style unless it is 18.
void ThemePrologue(QWidget *window);

// Gives a window built in code the colours it is laid out in: the built-in theme's, set as the
// engine sets them. The theme state is not touched.
void LayOutInBuiltInTheme(QWidget *window);

// Empties the theme state (tests).
void resetThemeState();

// ---- Theme files ----

// The folder Themes in the program folder.
QString ThemesFolder();
// A name that can only name a file directly inside Themes: not empty, no separators, no
// \ / : * ? " < > |, no control characters, no leading dot.
bool isPlainThemeName(const QString &name);
// The file of a theme: Themes/<name>.tvt, or the existing file whose name differs only in letter
// case. "" when name is not a plain theme name.
QString ThemeFilePath(const QString &name);
// The theme file's lines as LoadFile gives them, without a last line that has no line end (such
// a value counts as missing). Empty for a missing file.
QStringList ThemeFileLines(const QString &path);
// The theme names: the .tvt files of Themes without their extension, sorted by name ignoring case.
QStringList ThemeNames();

} // namespace mdlFunctions
