#include "ui/NoMemberChosen.h"

#include "core/LanguageDocument.h"
#include "core/LockPatience.h"
#include "ui/EntryAmount.h"
#include "ui/MemberNumberField.h"
#include "ui/SaveFailureNotice.h"

#include <QLineEdit>

namespace {

constexpr int kShownMs = 10000;

QString global(const char* key) { return Translate(QStringLiteral("Global"), QLatin1String(key)); }

// The field takes the focus and says what it holds; a number looked up in
// a file another program holds was not read: it may well name a member.
void tellAtTheField(QWidget* memberField, const QString& text)
{
    memberField->setFocus();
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
