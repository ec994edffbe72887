#include "ui/AmountTyping.h"

#include <cmath>

#include "ui/MathExpressions.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

QChar groupCharacter()
{
    static const QChar group = [] {
        const QString separator = QLocale::system().groupSeparator();
        return separator.size() == 1 ? separator.at(0) : QChar();
    }();
    return group;
}

// Takes the thousands separators out of every number of the text; false when
// one stands anywhere but between groups of three digits of a whole part
// ("1,00" or "12,3456" are typing slips, not amounts).
bool dropGroupSeparators(QString& text)
{
    const QChar group = groupCharacter();
    const QChar decimal = MathExpressions::DecimalCharacter();
    if (group.isNull() || group == decimal || !text.contains(group))
        return true;
    const QString g = QRegularExpression::escape(QString(group));
    const QString d = QRegularExpression::escape(QString(decimal));
    const QRegularExpression number(QStringLiteral("[0-9]+(?:%1[0-9]+)*(?:%2[0-9]*)?").arg(g, d));
    const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(?:%1[0-9]{3})+(?:%2[0-9]*)?$").arg(g, d));
    QString plain;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : number.globalMatch(text)) {
        const QString found = match.captured();
        if (found.contains(group) && !grouped.match(found).hasMatch())
            return false;
        plain += QStringView(text).mid(done, match.capturedStart() - done);
        plain += QString(found).remove(group);
        done = match.capturedEnd();
    }
    plain += QStringView(text).mid(done);
    if (plain.contains(group))
        return false;
    text = plain;
    return true;
}

} // namespace

TypedAmountReading ReadTypedAmount(const QString& typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    bool ok = false;
    const double value = dropGroupSeparators(text) ? MathExpressions::Evaluate(text, ok) : 0.0;
    if (!ok)
        return {Money(), TypedAmountFault::NotAnAmount};
    // Less than a cent is no amount: rounding it up to one would charge a cent
    // that was never typed.
    if (std::fabs(value) < 0.01)
        return {};
    bool fits = false;
    const Money amount = Money::fromReal(value, &fits);
    if (!fits || amount > kLargestTypedAmount || amount < -kLargestTypedAmount)
        return {Money(), TypedAmountFault::TooLarge};
    return {amount, TypedAmountFault::None};
}
