/*
 * Reads a member number out of a text field and has the caller look it up when it differs from the
 * one held.
 */
#include "ui/MemberNumberField.h"

#include "ui/NoMemberChosen.h"

#include <QLineEdit>
#include <QRegularExpression>

QString ShownMemberNumber(const QLineEdit* field)
{
    static const QRegularExpression number(QStringLiteral("^[0-9-]+$"));
    const QString text = field->text().trimmed();
    return number.match(text).hasMatch() ? text : QString();
}

bool TakeMemberNumber(QLineEdit* field, int held, const std::function<bool(int id)>& load)
{
    const QString number = ShownMemberNumber(field);
    // load runs last, so it is called only for a number that differs from held.
    if (number.isEmpty() || number.toInt() == held || load(number.toInt()))
        return true;
    ShowNoSuchMemberTyped(field);
    field->selectAll();
    return false;
}
