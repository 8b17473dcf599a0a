#pragma once
// Runs a probe program (a small program of the suite's own, tests/probes) to its end and keeps
// what it said. A probe still running at the ceiling is killed; ended then says so.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ProbeRun {
    bool ended = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QByteArray out;
    QByteArray errors;
};

// environment: the probe's, when not this process's own.
inline ProbeRun runProbe(const QString &program, const QStringList &arguments, int ceilingMs,
                         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(program, arguments);
    ProbeRun run;
    run.ended = probe.waitForFinished(ceilingMs);
    if (!run.ended) {
        probe.kill();
        probe.waitForFinished(30000);
    }
    run.status = probe.exitStatus();
    run.code = probe.exitCode();
    run.out = probe.readAllStandardOutput();
    run.errors = probe.readAllStandardError();
    return run;
}
