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

} // namespace

void ShowNoMemberChosen(QWidget* memberField)
{
    memberField->setFocus();
    // A number looked up in a file another program holds was not read: it
    // may well name a member.
    if (SQLite::LockOutlastedWait()) {
        ShowSaveFailure(memberField, kShownMs);
        return;
    }
    const auto* edit = qobject_cast<const QLineEdit*>(memberField);
    const QString number = edit ? ShownMemberNumber(edit) : QString();
    ShowEntryBalloon(memberField,
        number.isEmpty() ? global("NO_MEMBER_CHOSEN") : global("NO_SUCH_MEMBER_NUMBER").arg(number), kShownMs);
}
