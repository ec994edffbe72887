#pragma once

// Runs the benchmarks of windows and documents offscreen (unless a platform is
// asked for), with the program's message boxes answered at once so that a
// measured run never waits on a person.
enum class BenchProgram {
    Own,    // each benchmark builds the program it needs
    Shared, // one English program stands behind every benchmark of the run
};

int RunWindowBenchmarks(int argc, char** argv, BenchProgram program);
