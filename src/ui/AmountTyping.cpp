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

// The value to the cent, halves away from zero on its decimal digits as
// they read: 1.005 is 1.01, where rounding the double it is held in
// (1.00499...) would give 1.00. Only for values well inside 64-bit cents.
Money roundedAsWritten(double value)
{
    const QString digits = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = (point < 0 ? QString() : digits.mid(point + 1)) + QStringLiteral("000");
    const qint64 cents = whole.toLongLong() * 100 + fraction.left(2).toInt() + (fraction.at(2) >= u'5' ? 1 : 0);
    return Money::fromCents(value < 0 ? -cents : cents);
}

TypedAmountReading readAsTyped(const QString& typed)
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
    const Money nearest = Money::fromReal(value, &fits);
    if (!fits || nearest > kLargestTypedAmount || nearest < -kLargestTypedAmount)
        return {Money(), TypedAmountFault::TooLarge};
    return {roundedAsWritten(value), TypedAmountFault::None};
}

} // namespace

TypedAmountReading ReadTypedAmount(const QString& typed, AmountRule rule)
{
    TypedAmountReading read = readAsTyped(typed);
    if (rule.sign == AmountRule::Sign::Dropped && read.amount < Money())
        read.amount = -read.amount;
    return read;
}

bool BelowTheFloor(const QString& typed, Money amount, AmountRule rule)
{
    switch (rule.floor) {
    case AmountRule::Floor::AnyAmount:
        return false;
    case AmountRule::Floor::ZeroAsWritten:
        return amount == Money() && !typed.trimmed().isEmpty() && !WrittenAsZero(typed);
    case AmountRule::Floor::NotZero:
        return amount == Money();
    case AmountRule::Floor::AtLeastACent:
        return amount < Money::fromCents(1);
    }
    return false;
}

QString AmountAsStored(const QString& typed, AmountRule rule)
{
    const TypedAmountReading read = ReadTypedAmount(typed, rule);
    if (!read.ok() || BelowTheFloor(typed, read.amount, rule))
        return typed;
    // Nothing typed, or a 0 as written, is what it stores.
    if (read.amount == Money() && (typed.trimmed().isEmpty() || WrittenAsZero(typed)))
        return typed;
    const QChar decimal = MathExpressions::DecimalCharacter();
    bool plain = false;
    if (Money::fromText(QString(typed).replace(decimal, u'.'), &plain) == read.amount && plain)
        return typed;
    return read.amount.toString().replace(u'.', decimal);
}

bool WrittenAsZero(const QString& typed)
{
    const QString d = QRegularExpression::escape(QString(MathExpressions::DecimalCharacter()));
    static const QRegularExpression zero(QStringLiteral("^(?:0+(?:") + d + QStringLiteral("0*)?|") + d + QStringLiteral("0+)$"));
    return zero.match(typed.trimmed()).hasMatch();
}

bool WrittenBelowACent(const QString& typed)
{
    const QString d = QRegularExpression::escape(QString(MathExpressions::DecimalCharacter()));
    static const QRegularExpression fraction(QStringLiteral("^0*") + d + QStringLiteral("\\d*[1-9]\\d*$"));
    return readAsTyped(typed).amount == Money() && fraction.match(typed.trimmed()).hasMatch();
}
