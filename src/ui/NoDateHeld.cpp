/*
 * Picks the one message that explains a missing date: a civil text already refused comes first,
 * then a Hebrew text that does not read, and the general words last.
 */
#include "ui/NoDateHeld.h"

#include "core/LanguageDocument.h"
#include "ui/CEditDate.h"
#include "ui/DateRefusalBalloon.h"
#include "ui/TypedHebrewDate.h"

#include <QLineEdit>

namespace {

void sayNoDate(QWidget* civil)
{
    ShowDateRefusal(civil, Translate(QStringLiteral("Global"), QStringLiteral("NO_DATE_CHOSEN")), IDI_ERROR);
}

} // namespace

void ShowNoDateHeld(CEditDate* civil, QLineEdit* hebrew)
{
    const QString hebrewText = hebrew ? hebrew->text().trimmed() : QString();
    if (civil->IsRefused())
        civil->ShowRefusal();
    else if (!hebrewText.isEmpty() && !ReadTypedHebrewDate(hebrewText))
        RefuseTypedHebrewDate(hebrew);
    else
        sayNoDate(civil);
}

bool ConfirmDateTyped(CEditDate* civil)
{
    if (civil->TypedDate())
        return true;
    // Without a Hebrew field its text counts as empty, so that message cannot come.
    ShowNoDateHeld(civil, nullptr);
    return false;
}
