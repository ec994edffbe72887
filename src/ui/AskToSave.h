// The question a window asks before it goes on (closes, or shows another
// record) while it holds changes that were not saved. Every window asks it
// alike: Yes saves and goes on only once the save was kept, No drops the
// changes and goes on, Cancel or Escape stays with them.
#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QWidget;

// Whether the window may go on, after asking `question`.
bool AskToSaveBeforeGoingOn(QWidget* parent, const QString& question, const std::function<bool()>& save,
    const std::function<void()>& drop = {});
// The same with the common question, "Do you want to save the changes?".
bool AskToSaveBeforeGoingOn(
    QWidget* parent, const std::function<bool()>& save, const std::function<void()>& drop = {});

// A window whose list is written entry by entry, as Add is pressed, loses
// no entry when it closes; only a name typed into its name field that no
// entry of the list has (letter case aside) was never added. Asks whether to
// add it: Yes adds it (`add`, the window's own Add) and goes on only once the
// list holds it; No goes on without it; Cancel or Escape stays. With an
// entry chosen that its Update button (`rename`) would rename, the question
// also says that entry kept its name, and how to rename it: typing over a
// chosen name and closing without Update is the likelier slip.
bool AskToAddTypedNameBeforeGoingOn(QWidget* parent, const QLineEdit* nameField, const QListWidget* list,
    const std::function<void()>& add, const QAbstractButton* rename = nullptr);
// The same for a list that shows its names within longer texts: `listed`
// tells whether an entry has the name, `chosen` is the name of the entry
// Update would rename (empty for none).
bool AskToAddTypedNameBeforeGoingOn(QWidget* parent, const QLineEdit* nameField,
    const std::function<bool(const QString&)>& listed, const std::function<void()>& add,
    const QString& chosen = QString());
// The text of the entry chosen in the list while `rename` may rename it;
// empty when none is.
QString NameChosenToRename(const QListWidget* list, const QAbstractButton* rename);
