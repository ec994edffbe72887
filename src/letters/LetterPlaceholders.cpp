#include "letters/LetterPlaceholders.h"

#include "core/LanguageDocument.h"
#include "core/Money.h"
#include "core/TextQuoting.h"
#include "letters/LetterRecipient.h"
#include "rtf/RtfWriter.h"

#include <array>
#include <optional>

namespace {

// The placeholder number at the position, or -1.
int placeholderAt(const QString& text, qsizetype at)
{
    if (at + 2 >= text.size() || text[at] != u'[' || text[at + 2] != u']')
        return -1;
    const char16_t digit = text[at + 1].unicode();
    return digit >= u'0' && digit < u'0' + kLetterPlaceholderCount ? int(digit - u'0') : -1;
}

QString escapedFor(PlaceholderTarget target, const QString& value)
{
    switch (target) {
    case PlaceholderTarget::Rtf:
        return RtfConversionTools::RtfWriter::escaped(value);
    case PlaceholderTarget::Html:
        return HtmlEscape(value);
    case PlaceholderTarget::PlainText:
        break;
    }
    return value;
}

QString accountingWord(const char* key) { return Translate(QStringLiteral("Accounting"), QString::fromLatin1(key)); }

} // namespace

bool HasPlaceholders(const QString& text)
{
    for (qsizetype at = text.indexOf(u'['); at >= 0; at = text.indexOf(u'[', at + 1)) {
        if (placeholderAt(text, at) >= 0)
            return true;
    }
    return false;
}

QString WithoutPlaceholders(const QString& text)
{
    if (!HasPlaceholders(text))
        return text;
    QString left = ReplacePlaceholders(text, PlaceholderTarget::PlainText, [](int) { return QString(); });
    left.replace(QStringLiteral("()"), QString());
    left = left.simplified();
    static const QString ends = QStringLiteral(" -:,;");
    while (!left.isEmpty() && ends.contains(left.front()))
        left.remove(0, 1);
    while (!left.isEmpty() && ends.contains(left.back()))
        left.chop(1);
    return left;
}

QString BalanceWithSide(Money balance)
{
    if (balance > Money())
        return balance.toString() + u' ' + accountingWord("CREDIT");
    if (balance < Money())
        return (-balance).toString() + u' ' + accountingWord("DEBIT");
    return Money().toString();
}

QString SignedBalance(Money balance)
{
    if (balance > Money())
        return u'+' + balance.toString();
    return balance.toString(); // a debt carries its minus sign already
}

QString PlaceholderValue(int n, const LetterRecipient* recipient, const std::function<Money()>& balance)
{
    if (!recipient)
        return QString();
    const LetterRecipient& r = *recipient;
    switch (n) {
    case 0:
        return JoinNameParts({r.prefix, r.firstName, r.middleName, r.lastName, r.suffix});
    case 1:
        return JoinNameParts({r.prefix, r.lastName, r.firstName, r.middleName, r.suffix});
    case 2:
        return r.firstName;
    case 3:
        return r.lastName;
    case 4:
        return BalanceWithSide(balance());
    case 5:
        return SignedBalance(balance());
    default:
        return QString();
    }
}

QString ReplacePlaceholders(
    const QString& text, PlaceholderTarget target, const std::function<QString(int n)>& valueOf)
{
    std::array<std::optional<QString>, kLetterPlaceholderCount> values;
    QString out;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(u'['); at >= 0; at = text.indexOf(u'[', at + 1)) {
        const int n = placeholderAt(text, at);
        if (n < 0)
            continue;
        if (!values[n])
            values[n] = escapedFor(target, valueOf(n));
        out += QStringView(text).mid(copied, at - copied);
        out += *values[n];
        copied = at + 3;
        at += 2;
    }
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}
