/*
 * Finds the placeholders in a text and puts values in their place. ReplacePlaceholders does the
 * scanning and escaping and gets its values from a callback. FilledLine builds on it for single
 * lines: it puts a marker where a value is empty, then splits the line into words and removes what
 * no longer fits around the markers. PlaceholderValue works out the values of one recipient.
 */
#include "letters/LetterPlaceholders.h"

#include "core/LanguageDocument.h"
#include "core/Money.h"
#include "core/TextQuoting.h"
#include "letters/LetterRecipient.h"
#include "rtf/RtfWriter.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The placeholder number at the position, or -1.
int placeholderAt(const QString& text, qsizetype at)
{
    // A placeholder is exactly three characters long with one digit from 0 to 5, so "[12]" and
    // "[6]" both give -1, as does a "[" too near the end.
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

// Stands, while a line is tidied, where a value was left out.
constexpr QChar kLeftOut = u'\uFFFC';

int lettersOf(const QString& word)
{
    return int(std::count_if(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber(); }));
}

// Anything without a letter or digit counts, so "-" and also an emptied "()" are separators.
bool isSeparator(const QString& word) { return lettersOf(word) == 0; }

// The words that join a value to the words before it, in both languages a
// subject may be written in ("Dues of [2]", "חוב של [1]").
bool isJoiningWord(const QString& word)
{
    static const QStringList joining = {QStringLiteral("of"), QStringLiteral("for"), QStringLiteral("to"),
        QStringLiteral("from"), QStringLiteral("by"), QStringLiteral("and"), QStringLiteral("with"),
        QStringLiteral("at"), QStringLiteral("on"), QStringLiteral("in"), QStringLiteral("של"), QStringLiteral("עבור"),
        QStringLiteral("אל"), QStringLiteral("מאת"), QStringLiteral("עם"), QStringLiteral("על"),
        QStringLiteral("לכבוד")};
    return joining.contains(word, Qt::CaseInsensitive);
}

// The words joined again, without a separator doubled or at either end
// ("Balance - - 3 letters" came of these), and without a dash, colon or comma
// stuck to the first or last word.
QString withoutStraySeparators(const QStringList& words)
{
    QStringList kept;
    for (const QString& word : words) {
        // A separator is kept only after a real word, so the first of a run survives: "Balance - -
        // 3 letters" becomes "Balance - 3 letters".
        if (isSeparator(word) && (kept.isEmpty() || isSeparator(kept.last())))
            continue;
        kept << word;
    }
    while (!kept.isEmpty() && isSeparator(kept.last()))
        kept.removeLast();
    QString line = kept.join(u' ');
    // Only these characters are trimmed, so "Dues:" ends as "Dues" while a closing bracket or full
    // stop stays.
    static const QString ends = QStringLiteral(" -:,;");
    while (!line.isEmpty() && ends.contains(line.front()))
        line.remove(0, 1);
    while (!line.isEmpty() && ends.contains(line.back()))
        line.chop(1);
    return line;
}

} // namespace

bool HasPlaceholders(const QString& text)
{
    for (qsizetype at = text.indexOf(u'['); at >= 0; at = text.indexOf(u'[', at + 1)) {
        if (placeholderAt(text, at) >= 0)
            return true;
    }
    return false;
}

QString FilledLine(const QString& text, const std::function<QString(int n)>& valueOf)
{
    bool leftOut = false;
    // The marker keeps the place of an empty value, so that the word it was stuck to can still be
    // found after splitting.
    const QString marked = ReplacePlaceholders(text, PlaceholderTarget::PlainText, [&](int n) {
        const QString value = valueOf(n);
        leftOut = leftOut || value.isEmpty();
        return value.isEmpty() ? QString(kLeftOut) : value;
    });
    // With every value present the line keeps its own spacing; only a line with a gap is split and
    // joined again.
    if (!leftOut)
        return marked;
    // For "Dues of [2] - [4]" with [2] empty and [4] "+5.00", the marker is dropped and takes "of"
    // with it, leaving "Dues - +5.00".
    QStringList kept;
    for (QString word : marked.simplified().split(u' ', Qt::SkipEmptyParts)) {
        if (!word.contains(kLeftOut)) {
            kept << word;
            continue;
        }
        word.remove(kLeftOut);
        // A word of its own stays ("Dues:[4]"); a letter or two stuck to the value went with it.
        if (lettersOf(word) > 2) {
            kept << word;
            continue;
        }
        // Each gap looks only at the last word kept so far: in "Letter from [2] [3]" without
        // values the first gap takes "from", and the second finds "Letter", which stays.
        if (!kept.isEmpty() && isJoiningWord(kept.last()))
            kept.removeLast();
    }
    return withoutStraySeparators(kept);
}

QString WithoutPlaceholders(const QString& text)
{
    return FilledLine(text, [](int) { return QString(); });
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
    // Placeholders 0 and 1 hold the same five parts; 0 puts the first name before the last, 1
    // leads with the last name.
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
    // The optional tells a value not yet asked for from one that came back empty, so valueOf runs
    // at most once per number even when it gives nothing.
    std::array<std::optional<QString>, kLetterPlaceholderCount> values;
    QString out;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(u'['); at >= 0; at = text.indexOf(u'[', at + 1)) {
        const int n = placeholderAt(text, at);
        // A bracket that is no placeholder needs no copying here: copied has not moved, so it goes
        // out with the next stretch of text.
        if (n < 0)
            continue;
        if (!values[n])
            values[n] = escapedFor(target, valueOf(n));
        out += QStringView(text).mid(copied, at - copied);
        out += *values[n];
        // In "Hi [2]!" the match is at 3: "Hi " and the value go out, copied becomes 6, and at
        // becomes 5, so the next search starts at 6.
        copied = at + 3;
        at += 2;
    }
    // After any replacement copied is at least 3, so 0 means that nothing was found.
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}
