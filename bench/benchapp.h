#pragma once
// Benchmarks that paint or lay out text need an application object: offscreen and with
// the pinned fonts unless the caller chose otherwise.

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <benchmark/benchmark.h>

namespace KwBench {

inline void prepareApplicationEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE",
                QFile::encodeName(QStringLiteral(KW_SOURCE_DIR "/resources/fonts/fonts.conf")));
}

// Runs the registered benchmarks with an application object of type App alive.
template <class App>
int runWithApplication(int argc, char **argv)
{
    prepareApplicationEnvironment();
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace KwBench
