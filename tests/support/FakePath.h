#pragma once
// A PATH that holds only the named programs (empty scripts) while the object lives, so tests see
// which program the shell would start without any being installed.

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class FakePath {
public:
    explicit FakePath(const QStringList &programs) : m_old(qgetenv("PATH"))
    {
        for (const QString &name : programs) {
            QFile f(m_dir.filePath(name));
            if (f.open(QIODevice::WriteOnly))
                f.write("#!/bin/sh\n");
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(m_dir.path()));
    }
    ~FakePath() { qputenv("PATH", m_old); }
    FakePath(const FakePath &) = delete;
    FakePath &operator=(const FakePath &) = delete;

    QString program(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};
