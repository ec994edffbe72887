// The question a window asks before it goes on (closes, or shows another
// record) while it holds changes that were not saved. Every window asks it
// alike: Yes saves and goes on only once the save was kept, No drops the
// changes and goes on, Cancel or Escape stays with them.
#pragma once

#include <functional>

class QString;
class QWidget;

// Whether the window may go on, after asking `question`.
bool AskToSaveBeforeGoingOn(QWidget* parent, const QString& question, const std::function<bool()>& save,
    const std::function<void()>& drop = {});
// The same with the common question, "Do you want to save the changes?".
bool AskToSaveBeforeGoingOn(
    QWidget* parent, const std::function<bool()>& save, const std::function<void()>& drop = {});
