/*
 * Checks platform::keyAscii: Return, Enter, Backspace and printable text give their character
 * codes, and é gives 0xE9, while Ctrl combinations, Delete and keys without text give 0.
 */
#include "platform/KeyCodes.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

TEST(KeyCodes, TheCharacterCodeOfAKeyPress)
{
    struct Case { int key; Qt::KeyboardModifiers mods; const char16_t *text; int code; };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, u"\r", 13},
        {Qt::Key_Enter, Qt::KeypadModifier, u"\r", 13},
        {Qt::Key_Backspace, Qt::NoModifier, u"\b", 8},
        {Qt::Key_A, Qt::NoModifier, u"a", 'a'},
        {Qt::Key_A, Qt::ShiftModifier, u"A", 'A'},
        {Qt::Key_Period, Qt::NoModifier, u".", 46},
        {Qt::Key_Space, Qt::NoModifier, u" ", 32},
        {Qt::Key_C, Qt::ControlModifier, u"\x03", 0},
        {Qt::Key_V, Qt::ControlModifier, u"v", 0},
        {Qt::Key_Left, Qt::NoModifier, u"", 0},
        {Qt::Key_Delete, Qt::NoModifier, u"\x7f", 0},
        {Qt::Key_Eacute, Qt::NoModifier, u"\u00e9", 0xE9},
    };
    for (const Case &c : cases) {
        // The event carries both the key and its text, so each case fixes the pair keyAscii sees.
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, QString::fromUtf16(c.text));
        EXPECT_EQ(platform::keyAscii(e), c.code) << c.key;
    }
}
