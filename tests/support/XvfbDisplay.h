#pragma once
// An X server of the test's own (Xvfb, no window manager) and the environment that sends a probe
// program's windows to it. valid() is false, with why(), when Xvfb is not installed or did not
// name its display; the test then skips.

#include "ProbeRun.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

class XvfbDisplay {
public:
    explicit XvfbDisplay(const QString &screen = QStringLiteral("320x240x24"))
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            m_why = QStringLiteral("Xvfb is not installed");
            return;
        }
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"), screen,
                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_server.waitForStarted(30000)) {
            m_why = QStringLiteral("Xvfb did not start");
            return;
        }
        QByteArray display;
        while (!display.contains('\n') && m_server.waitForReadyRead(30000))
            display += m_server.readAllStandardOutput();
        if (!display.contains('\n'))
            m_why = QStringLiteral("Xvfb named no display");
        else
            m_display = QLatin1Char(':') + QString::fromLatin1(display.trimmed());
    }
    ~XvfbDisplay()
    {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    bool valid() const { return !m_display.isEmpty(); }
    QString why() const { return m_why; }

    // This process's environment, with the windows going to this display through Qt's X platform.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    // A probe program run on this display to its end (killed at the ceiling).
    ProbeRun run(const QString &program, int ceilingMs) const { return runProbe(program, {}, ceilingMs, environment()); }

private:
    QProcess m_server;
    QString m_display;
    QString m_why;
};
