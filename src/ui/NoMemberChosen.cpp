#include "ui/NoMemberChosen.h"

#include "core/LanguageDocument.h"
#include "ui/EntryAmount.h"

#include <QWidget>

void ShowNoMemberChosen(QWidget* memberField)
{
    memberField->setFocus();
    ShowEntryBalloon(memberField, Translate(QStringLiteral("Global"), QStringLiteral("NO_MEMBER_CHOSEN")), 10000);
}
