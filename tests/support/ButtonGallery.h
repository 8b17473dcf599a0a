#pragma once
// Pictures of the owner-drawn button in each style and state, for the reference images and for
// the gallery a person looks at.

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace testsupport {

enum class ButtonLook { Normal, Hovered, Pressed, Disabled, LatchedDisabled };

inline const QList<ButtonLook> &allButtonLooks()
{
    static const QList<ButtonLook> looks = {ButtonLook::Normal, ButtonLook::Hovered, ButtonLook::Pressed,
                                            ButtonLook::Disabled, ButtonLook::LatchedDisabled};
    return looks;
}

// The styles worth a picture: 1 to 18 and the borderless 99.
QList<int> galleryStyles();

// The standard button (no caption) of a style and size in one look; pixels outside the
// button's window shape are magenta.
QImage renderButton(int style, QSize size, ButtonLook look, const QString &caption = QString());

// One style's looks side by side, at 75 x 23 and 40 x 40.
QImage styleSheet(int style);

// Every style, one row each, with the standard caption and picture, scaled up for reading.
QImage gallery();

} // namespace testsupport
