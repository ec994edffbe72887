#include "ui/NoMemberChosen.h"

#include "core/LanguageDocument.h"
#include "core/LockPatience.h"
#include "ui/EntryAmount.h"
#include "ui/MemberNumberField.h"
#include "ui/SaveFailureNotice.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTimer>

namespace {

constexpr int kShownMs = 10000;

QString global(const char* key) { return Translate(QStringLiteral("Global"), QLatin1String(key)); }

// Taken back inside the Tab that leaves it, the field holds the focus before
// Qt tells a reader that the control the Tab went to has it: once that focus
// change is done, the reader is told again which control holds the focus.
void tellTheReaderOnceSettled(QWidget* memberField)
{
    QTimer::singleShot(0, memberField, [memberField] {
        if (!memberField->hasFocus())
            return;
        QAccessibleEvent focus(memberField, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    });
}

// The field takes the focus and says what it holds; a number looked up in
// a file another program holds was not read: it may well name a member.
void tellAtTheField(QWidget* memberField, const QString& text)
{
    if (!memberField->hasFocus()) {
        memberField->setFocus();
        tellTheReaderOnceSettled(memberField);
    }
    if (SQLite::LockOutlastedWait()) {
        ShowSaveFailure(memberField, kShownMs);
        return;
    }
    ShowEntryBalloon(memberField, text, kShownMs);
}

QString typedNumber(const QWidget* memberField)
{
    const auto* edit = qobject_cast<const QLineEdit*>(memberField);
    return edit ? ShownMemberNumber(edit) : QString();
}

} // namespace

void ShowNoMemberChosen(QWidget* memberField)
{
    const QString number = typedNumber(memberField);
    tellAtTheField(
        memberField, number.isEmpty() ? global("NO_MEMBER_CHOSEN") : global("NO_SUCH_MEMBER_NUMBER").arg(number));
}

void ShowNoSuchMemberTyped(QWidget* memberField)
{
    tellAtTheField(memberField, global("NO_SUCH_MEMBER_NUMBER_TYPED").arg(typedNumber(memberField)));
}
