/*
 * Lets the user type into an editable month list. While typing goes on, PickTypedMonth selects the
 * matching entry and completes its name in the field; when the field is left,
 * TakeTypedMonthOnLeaving settles on an entry or shows a refusal. Both read the text through
 * ReadTypedMonth against the list's current names.
 */
#include "calendar_window/TypedMonthList.h"

#include "ui/DateRefusalBalloon.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {

QStringList namesOf(const QComboBox* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->itemText(i));
    return names;
}

} // namespace

void BindTypedMonthList(QComboBox* list, QObject* context, const std::function<void()>& typed,
    const std::function<void()>& left)
{
    // The list must be editable, or lineEdit() is null. Qt's own completer is removed so that it
    // does not compete with the completion written by PickTypedMonth.
    list->setCompleter(nullptr);
    // textEdited fires for the user's edits but not for setText, so completing the name does not
    // call typed again.
    QObject::connect(list->lineEdit(), &QLineEdit::textEdited, context, typed);
    QObject::connect(list->lineEdit(), &QLineEdit::editingFinished, context, left);
}

bool PickTypedMonth(QComboBox* list, MonthList kind, const std::function<void()>& picked)
{
    QLineEdit* field = list->lineEdit();
    const QString text = field->text();
    const TypedMonth typed = ReadTypedMonth(namesOf(list), kind, text);
    if (!typed.found())
        return false;
    // Selecting an entry overwrites the field, which is why the typed text was copied first and
    // the field is written again after picked().
    list->setCurrentIndex(typed.index);
    picked();
    const QString name = list->itemText(typed.index);
    if (typed.how == TypedMonth::Numbered) {
        // The first character stays, for a second digit to make it ten more.
        const int kept = std::min(int(text.size()) == 2 ? 2 : 1, int(name.size()));
        field->setText(name);
        field->setSelection(kept, int(name.size()) - kept);
    } else if (name.startsWith(text, Qt::CaseInsensitive)) {
        field->setText(name);
        // The added letters are selected so that the next key replaces them: "ni" becomes "Nisan"
        // with "san" selected.
        field->setSelection(int(text.size()), int(name.size() - text.size()));
    } else {
        // A spelling of the name other than the list's stays as typed, for
        // the typing to go on ("Adar I" on the way to "Adar II").
        field->setText(text);
    }
    return true;
}

int TakeTypedMonthOnLeaving(
    QComboBox* list, MonthList kind, const QString& words, const std::function<void()>& undoTyping)
{
    const QString text = list->lineEdit()->text().trimmed();
    const QString entry = list->itemText(list->currentIndex());
    if (text.isEmpty() || text == entry) {
        list->setEditText(entry);
        return list->currentIndex();
    }
    const TypedMonth typed = ReadTypedMonth(namesOf(list), kind, text);
    if (!typed.found()) {
        // The typed text is saved around undoTyping, which may change the field, so the refused
        // words remain there to be corrected.
        if (undoTyping) {
            const QString kept = list->lineEdit()->text();
            undoTyping();
            list->setEditText(kept);
        }
        ShowDateRefusal(list->lineEdit(), words);
        return -1;
    }
    list->setCurrentIndex(typed.index);
    // Another spelling, left alone during typing, now gives way to the list's own name.
    list->setEditText(list->itemText(typed.index));
    return typed.index;
}
