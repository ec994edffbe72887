// The windows the diary opens that stand above it (the letters, the
// synagogue's details) or that other subsystems will provide (the member
// cards, the open-format export). The program installs them at start-up; a
// button whose window is not installed stays disabled.
#pragma once

#include <functional>

class AutoOpenDatabase;
class QWidget;

namespace DiaryWindows {

// Runs the window modally over the holder, which the diary keeps open meanwhile.
using Opener = std::function<void(QWidget* parent, AutoOpenDatabase* database)>;

inline Opener Letters;
inline Opener MemberCards;
inline Opener SynagogueDetails;
inline Opener OpenFormatExport;

} // namespace DiaryWindows
