#include "ui/TypedPart.h"

#include <algorithm>

namespace {

bool isPartDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }

} // namespace

TypedPart::Entry TypedPart::entryAt(const QString& shown, bool selectedWhole)
{
    // A part with no digit has nothing to correct: a click anywhere in its
    // blanks starts it at its first place.
    if (selectedWhole || std::none_of(shown.begin(), shown.end(), isPartDigit))
        return Entry::Afresh;
    return Entry::Overwrite;
}

TypedPart::TypedPart(const QString& shown, int offset, Entry entry)
    : shown_(shown), offset_(entry == Entry::Afresh ? 0 : std::clamp<int>(offset, 0, shown.size())),
      whole_(entry == Entry::Afresh), text_(shown), caret_(offset_)
{
}

void TypedPart::typeDigit(QChar digit)
{
    if (typed_.isEmpty())
        correcting_ = !whole_ && offset_ < shown_.size() && isPartDigit(shown_.at(offset_));
    typed_ += digit;
    if (!whole_ && typedAnew())
        whole_ = true;
    if (whole_) {
        showTypedAlone();
        return;
    }
    text_ = shown_.left(offset_) + typed_ + shown_.mid(offset_ + typed_.size());
    caret_ = offset_ + int(typed_.size());
}

// A correction is one digit: the office that types on is typing the part,
// from wherever it clicked.
bool TypedPart::typedAnew() const
{
    return full() || offset_ + typed_.size() > shown_.size() || (correcting_ && typed_.size() > 1);
}

void TypedPart::endBySeparator()
{
    if (typedAny() && !whole_) {
        whole_ = true;
        showTypedAlone();
    }
}

void TypedPart::showTypedAlone()
{
    text_ = typed_.leftJustified(shown_.size(), QLatin1Char(' '), true);
    caret_ = int(std::min(typed_.size(), shown_.size()));
}
