#include "ui/MemberNumberField.h"

#include <QLineEdit>
#include <QRegularExpression>

bool TakeMemberNumber(QLineEdit* field, int held, const std::function<bool(int id)>& load)
{
    static const QRegularExpression number(QStringLiteral("^[0-9-]+$"));
    const QString text = field->text().trimmed();
    if (!number.match(text).hasMatch() || text.toInt() == held || load(text.toInt()))
        return true;
    field->setFocus();
    field->selectAll();
    return false;
}
