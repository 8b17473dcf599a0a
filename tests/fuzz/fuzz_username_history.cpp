// The name history file Usernames.tvd. Properties: no crash; no name read is blank or holds a line
// end; the names are no longer than the file; writing the names and reading them again gives the
// same names (the round trip), and the file holds each name with CR LF.

#include "FuzzSupport.h"
#include "core/UsernameHistory.h"
#include "platform/ProgramFolder.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = platform::programPath(QStringLiteral("Usernames.tvd"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(fuzz::bytes(data, size)) != qint64(size))
            return 0;
    }
    const QStringList names = UsernameHistory::read();
    qsizetype total = 0;
    for (const QString &name : names) {
        FUZZ_CHECK(!vb::Trim(name).isEmpty());
        FUZZ_CHECK(!name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n')));
        total += name.size();
    }
    FUZZ_CHECK(total <= qsizetype(size));

    UsernameHistory::write(names);
    QByteArray expected;
    for (const QString &name : names)
        expected += vb::toAnsi(name) + "\r\n";
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.readAll() == expected);
    FUZZ_CHECK(UsernameHistory::read() == names);
    return 0;
}
