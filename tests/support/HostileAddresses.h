#pragma once
// Addresses a page could carry that must never be opened: a local file, a folder, programs of the
// program table, and addresses that are not http or https with a host.

#include "TestSandbox.h"

#include <QStringList>

inline QStringList hostileAddresses(const TestSandbox &sb)
{
    sb.writeFile(QStringLiteral("page.html"), "<p>a local page</p>");
    return {
        sb.path(QStringLiteral("page.html")),
        sb.folder(),
        QStringLiteral("/etc"),
        QStringLiteral("explorer.exe"), // stands for the file manager
        QStringLiteral("calc.exe"),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("//elsewhere.test/page"),
        QStringLiteral("ftp://elsewhere.test/page"),
        QStringLiteral("http:///page"),
    };
}
