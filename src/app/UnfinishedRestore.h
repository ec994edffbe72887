// What a restore that a crash stopped left is settled at the next start,
// once the file is open, by the windows that make restores (they know what
// a restore tells); the start-up loop only calls it.
#pragma once

#include <functional>

inline std::function<void()> FinishUnfinishedRestore;
