// Whole text files (LoadFile, SaveFile). Properties: no crash; the text is at most twice the file
// (an LF line end becomes CR LF); it does not start with a blank line; saving the text and loading
// it again gives the same text (the round trip notes and themes rely on).

#include "FuzzSupport.h"
#include "core/mdlFunctions.h"
#include "platform/ProgramFolder.h"

#include <QFile>

using namespace mdlFunctions;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = platform::programPath(QStringLiteral("fuzz.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(fuzz::bytes(data, size)) != qint64(size))
            return 0;
    }
    fuzz::failures() = 0;
    const QString text = LoadFile(path);
    FUZZ_CHECK(fuzz::failures() == 0);
    FUZZ_CHECK(text.size() <= 2 * qsizetype(size));
    const qsizetype firstEnd = text.indexOf(QStringLiteral("\r\n"));
    FUZZ_CHECK(text.isEmpty() || !vb::Trim(text.left(firstEnd < 0 ? text.size() : firstEnd)).isEmpty());

    const QString copy = platform::programPath(QStringLiteral("fuzz-copy.txt"));
    FUZZ_CHECK(SaveFile(copy, text));
    FUZZ_CHECK(LoadFile(copy) == text);
    return 0;
}
