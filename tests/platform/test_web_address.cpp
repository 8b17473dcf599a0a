#include "platform/WebAddress.h"

#include <gtest/gtest.h>

// A redirect's address is asked as a browser asks it: the bytes an address cannot hold as written
// percent-encoded, everything else as written, the scheme and the authority untouched.
TEST(WebAddress, AnAddressIsAskedAsABrowserAsksIt)
{
    const struct {
        QByteArray written;
        QByteArray asked;
    } cases[] = {
        {"http://h/a b", "http://h/a%20b"},
        {"http://h/p?q=a b#f g", "http://h/p?q=a%20b#f%20g"},
        {"http://h/ok?x=%zz&y=a%20b", "http://h/ok?x=%zz&y=a%20b"},
        {"http://h/caf\xC3\xA9?\xFF", "http://h/caf%C3%A9?%FF"},
        {QByteArray("http://h/\x01\t\x1F\x7F~!", 15), "http://h/%01%09%1F%7F~!"},
        {QByteArray("http://h/\0x", 11), "http://h/%00x"},
        {"http://us er@h\xC3\xA9:80/x y", "http://us er@h\xC3\xA9:80/x%20y"},
        {"https://h a", "https://h a"},
        {"http://h a?q r", "http://h a?q%20r"},
        {"http://h a#f g", "http://h a#f%20g"},
        {"//h a/p q", "//h a/p%20q"},
        {"/p q?r s", "/p%20q?r%20s"},
        {"p q", "p%20q"},
        {"?r s", "?r%20s"},
        {"a+b.c-d://h x/y z", "a+b.c-d://h x/y%20z"},
        {"1http://h x/y", "1http://h%20x/y"},
        {"mailto:a b", "mailto:a%20b"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::requestAddress(c.written), c.asked) << c.written.toStdString();
}
