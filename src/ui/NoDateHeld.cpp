#include "ui/NoDateHeld.h"

#include "core/LanguageDocument.h"
#include "platform/widgets/CBalloonHelp.h"
#include "ui/CEditDate.h"
#include "ui/EntryAmount.h"
#include "ui/TypedHebrewDate.h"

#include <QLineEdit>

namespace {

// As long as the refusals of the fields themselves.
constexpr int kShownMs = 10000;

// Said again on each save: one balloon at the field, not a stack.
void sayNoDate(QWidget* civil)
{
    for (CBalloonHelp* earlier : civil->findChildren<CBalloonHelp*>(Qt::FindDirectChildrenOnly))
        earlier->closeBalloon();
    ShowEntryBalloon(civil, Translate(QStringLiteral("Global"), QStringLiteral("NO_DATE_CHOSEN")), kShownMs);
}

} // namespace

void ShowNoDateHeld(CEditDate* civil, QLineEdit* hebrew)
{
    if (civil->IsRefused())
        civil->ShowRefusal();
    else
        ShowNoDateHeld(static_cast<QWidget*>(civil), hebrew);
}

void ShowNoDateHeld(QWidget* civil, QLineEdit* hebrew)
{
    const QString hebrewText = hebrew ? hebrew->text().trimmed() : QString();
    if (!hebrewText.isEmpty() && !ReadTypedHebrewDate(hebrewText))
        RefuseTypedHebrewDate(hebrew);
    else
        sayNoDate(civil);
}

bool ConfirmDateTyped(CEditDate* civil)
{
    if (civil->TypedDate())
        return true;
    ShowNoDateHeld(civil, nullptr);
    return false;
}
