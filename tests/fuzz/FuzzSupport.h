#pragma once
// What every fuzz target shares: an offscreen application made once (some helpers serve the
// event loop, the theme engine recolours widgets), the English (United States) locale, a program
// folder and a settings store of its own in a temporary folder, and failures counted instead of
// written to Errors.log. A property that does not hold aborts with its reason, so the fuzzer
// keeps the input.

#include "platform/ProgramFolder.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"

#include <QApplication>
#include <QByteArray>
#include <QLocale>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Failures reported through the "log and go on" convention since the last reset.
inline int &failures()
{
    static int n = 0;
    return n;
}

inline void setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    // Made once and never deleted: the fuzzer ends with exit(), and an application destroyed
    // among the static objects outlives the Qt state it needs.
    new QApplication(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    static QTemporaryDir folder;
    platform::setProgramFolder(folder.path());
    // The settings store in the same folder, never the user's own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path() + QStringLiteral("/settings"));
    vb::setFailureSink([](const QString &, const QString &) { ++failures(); });
}

// The input as a page or file arrives: one character per byte.
inline QString text(const uint8_t *data, size_t size) { return vb::fromAnsi(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))); }
inline QByteArray bytes(const uint8_t *data, size_t size) { return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)); }

[[noreturn]] inline void broken(const char *property, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, property);
    std::abort();
}

} // namespace fuzz

// A property every input must keep.
#define FUZZ_CHECK(condition)                                \
    do {                                                     \
        if (!(condition))                                    \
            fuzz::broken(#condition, __FILE__, __LINE__);    \
    } while (false)

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::setUp();
    return 0;
}
