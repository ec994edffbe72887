// The placeholders "[0]" to "[5]" of a letter: a recipient's names and
// balance put into the subject or the body of each copy. Every placeholder of
// the text is replaced in one pass, so a value that itself reads "[4]" stays
// as it is, and each value is escaped for the text it goes into.
#pragma once

#include <QString>

#include <functional>

class Money;
struct LetterRecipient;

constexpr int kLetterPlaceholderCount = 6;

// How a value is written into its text.
enum class PlaceholderTarget { PlainText, Rtf, Html };

// True when the text holds "[0]" to "[5]" as plain characters.
bool HasPlaceholders(const QString& text);

// "[4]": the amount with the credit or debit word; "[5]": the signed amount.
// A balance that rounds to 0.00 reads "0.00" in both.
QString BalanceWithSide(Money balance);
QString SignedBalance(Money balance);

// The value of placeholder n for the recipient (empty without one). The
// balance is asked for only by "[4]" and "[5]".
QString PlaceholderValue(int n, const LetterRecipient* recipient, const std::function<Money()>& balance);

// A line (a subject, the name of a printed file) with its placeholders
// filled. A placeholder whose value is empty goes with what it leaves behind:
// the letters stuck to it ("([4])", "ל[1]"), the joining word before it ("of",
// "של"), and the dashes and colons that would then stand doubled or at an
// end: "[1] - Dues of [2] - [4]" reads "Dues" without values.
QString FilledLine(const QString& text, const std::function<QString(int n)>& valueOf);

// The line with every placeholder left out, as FilledLine without values.
QString WithoutPlaceholders(const QString& text);

// Replaces every placeholder of the text in one left-to-right pass; the value
// of each is computed once, on its first occurrence.
QString ReplacePlaceholders(const QString& text, PlaceholderTarget target,
    const std::function<QString(int n)>& valueOf);
