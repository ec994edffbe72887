// What a restore, or the making of a new file for a missing one, that a
// crash stopped left is settled at the next start, once the file is open,
// by the windows that do them (they know what each tells); the start-up
// loop only calls it.
#pragma once

#include <functional>

inline std::function<void()> FinishUnfinishedRestore;
