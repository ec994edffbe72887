/*
 * Puts the unsaved-changes question to the user and turns the answer into one bool: go on or stay.
 * The variants build on each other: the list version supplies a lookup and the name to rename, the
 * name version builds the question, and the first function shows it and runs the callback that was
 * chosen.
 */
#include "ui/AskToSave.h"

#include "core/LanguageDocument.h"
#include "ui/CMessageBoxDlg.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>

bool AskToSaveBeforeGoingOn(
    QWidget* parent, const QString& question, const std::function<bool()>& save, const std::function<void()>& drop)
{
    switch (CMessageBoxDlg(parent).Show(question, QString(), CMessageBoxDlg::YesNoCancel)) {
    case IDYES:
        return save();
    case IDNO:
        if (drop)
            drop();
        return true;
    // Any answer but Yes and No lands here, so a box that is merely dismissed loses nothing.
    default:
        return false;
    }
}

bool AskToSaveBeforeGoingOn(QWidget* parent, const std::function<bool()>& save, const std::function<void()>& drop)
{
    return AskToSaveBeforeGoingOn(
        parent, Translate(QStringLiteral("Global"), QStringLiteral("SAVE_PROMPT")), save, drop);
}

bool AskToAddTypedNameBeforeGoingOn(QWidget* parent, const QLineEdit* nameField,
    const std::function<bool(const QString&)>& listed, const std::function<void()>& add, const QString& chosen)
{
    const QString name = nameField->text().trimmed();
    if (name.isEmpty() || listed(name))
        return true;
    // Both names go into one arg call, so a typed name that itself contains "%2" is not filled in
    // a second time.
    const QString question = chosen.isEmpty()
        ? Translate(QStringLiteral("Global"), QStringLiteral("NAME_NOT_ADDED_PROMPT")).arg(name)
        : Translate(QStringLiteral("Global"), QStringLiteral("NAME_NOT_ADDED_OR_UPDATED_PROMPT")).arg(name, chosen);
    return AskToSaveBeforeGoingOn(parent, question, [&] {
        // add() reports nothing, so the list is looked up again: if the entry was not taken, the
        // window stays open with the name still typed.
        add();
        return listed(name);
    });
}

bool AskToAddTypedNameBeforeGoingOn(QWidget* parent, const QLineEdit* nameField, const QListWidget* list,
    const std::function<void()>& add, const QAbstractButton* rename)
{
    return AskToAddTypedNameBeforeGoingOn(
        parent, nameField,
        [list](const QString& name) { return !list->findItems(name, Qt::MatchFixedString).isEmpty(); }, add,
        NameChosenToRename(list, rename));
}

QString NameChosenToRename(const QListWidget* list, const QAbstractButton* rename)
{
    if (!rename || !rename->isEnabled())
        return {};
    // Update can rename one entry at a time, so several selected entries count as none.
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    return chosen.size() == 1 ? chosen.front()->text() : QString();
}
