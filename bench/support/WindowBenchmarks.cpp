/*
 * Prepares an offscreen Qt application with silent message boxes, adds one shared program when
 * asked, and runs the registered benchmarks.
 */
#include "WindowBenchmarks.h"

#include "app/CVelmo2App.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <optional>

int RunWindowBenchmarks(int argc, char** argv, BenchProgram program)
{
    // Must come before the QApplication, which reads the variable when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // No language files beside a benchmark: what the program would show goes unsaid.
    CVelmo2App::ShowPlatformError = [](const QString&) {};
    CVelmo2App::ShowMessageBox = [](QWidget*, const QString&, int) { return 1; };
    // Declared after the QApplication, so it is destroyed before it.
    std::optional<CVelmo2App> shared;
    if (program == BenchProgram::Shared) {
        shared.emplace();
        shared->languageCode = QStringLiteral("en");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
