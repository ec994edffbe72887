#include "calendar_window/YearFieldTyping.h"

#include "calendar/CivilDateReading.h"
#include "core/LanguageDocument.h"
#include "ui/DateRefusalBalloon.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <optional>

namespace {

bool isYearDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }

// Units, tens or hundreds for a letter of a Hebrew numeral (final forms are
// tens), 0 for any other character.
int numeralOrder(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'\u05D0' && c <= u'\u05D8') // א to ט
        return 1;
    if (c >= u'\u05D9' && c <= u'\u05E6') // י to צ with the final forms
        return 2;
    if (c >= u'\u05E7' && c <= u'\u05EA') // ק to ת
        return 3;
    return 0;
}

bool standsAtCaret(const YearFieldText& field, auto&& test)
{
    return field.caret < field.text.size() && test(field.text.at(field.caret));
}

// Digits alone (a sign before them allowed), as many as a year has.
bool isFullYear(const QString& text)
{
    const QStringView digits = text.startsWith(QLatin1Char('-')) ? QStringView(text).mid(1) : QStringView(text);
    return digits.size() >= YearTypingRun::kFullYear && std::all_of(digits.begin(), digits.end(), isYearDigit);
}

// Follows the keys typed into one field; a run ends when the field or its
// caret is found other than the run left it.
class YearTypingFilter : public QObject {
public:
    YearTypingFilter(QLineEdit* field, YearKind kind) : QObject(field), field_(field), kind_(kind) { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            run_.reset();
            break;
        case QEvent::KeyPress:
            if (!typeKey(*static_cast<QKeyEvent*>(event)))
                return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    YearFieldText now() const { return {field_->text(), field_->cursorPosition()}; }

    // Arranges the field so that the edit's own handling of the key, which
    // follows, leaves what the run shows; false for a key not taken, which
    // the edit is not to handle.
    bool typeKey(const QKeyEvent& key)
    {
        const QString typed = key.text();
        const bool character = typed.size() == 1 && typed.at(0).isPrint()
            && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!character || field_->hasSelectedText() || field_->isReadOnly()) {
            run_.reset();
            return true;
        }
        if (!run_ || run_->shown() != now())
            run_.emplace(now(), kind_);
        const int caret = field_->cursorPosition();
        switch (run_->type(typed.at(0))) {
        case YearTypingRun::How::Inserted:
            break;
        case YearTypingRun::How::Replaced:
            field_->setSelection(caret, 1);
            break;
        case YearTypingRun::How::Whole: {
            const YearFieldText& shown = run_->shown();
            field_->setText(shown.text.left(shown.caret - 1));
            field_->setCursorPosition(shown.caret - 1);
            break;
        }
        case YearTypingRun::How::Refused:
            ShowDateRefusal(field_, Translate(QStringLiteral("Global"), QStringLiteral("YEAR_DIGIT_PAST_END")));
            return false;
        }
        return true;
    }

    QLineEdit* field_;
    YearKind kind_;
    std::optional<YearTypingRun> run_;
};

} // namespace

YearTypingRun::How YearTypingRun::type(QChar key)
{
    if (isYearDigit(key))
        return typeDigit(key);
    YearFieldText& field = shown_;
    const int order = numeralOrder(key);
    if (order > 0 && standsAtCaret(field, [order](QChar ch) { return numeralOrder(ch) == order; })) {
        field.text[field.caret++] = key;
        return How::Replaced;
    }
    field.text.insert(field.caret++, key);
    return How::Inserted;
}

YearTypingRun::How YearTypingRun::typeDigit(QChar digit)
{
    YearFieldText& field = shown_;
    if (correcting_) {
        if (digitsTyped_.size() == kFullYear)
            return How::Refused;
        digitsTyped_.append(digit);
        const QString year = yearTypedAnew();
        field = {year, int(year.size())};
        return How::Whole;
    }
    if (digitsTyped_.isEmpty() && standsAtCaret(field, isYearDigit)) {
        digitsTyped_.append(digit);
        correcting_ = true;
        field.text[field.caret++] = digit;
        return How::Replaced;
    }
    if (isFullYear(field.text))
        return How::Refused;
    digitsTyped_.append(digit);
    field.text.insert(field.caret++, digit);
    return How::Inserted;
}

// Four digits are the year written whole; fewer keep what the office leaves
// out: the century of a civil year, the first places of a Hebrew one.
QString YearTypingRun::yearTypedAnew() const
{
    if (digitsTyped_.size() >= kFullYear)
        return digitsTyped_;
    if (kind_ == YearKind::Civil)
        return digitsTyped_.size() == 2 ? QString::number(CompleteShortYear(digitsTyped_.toInt())) : digitsTyped_;
    const QString& year = origin_.text;
    const bool digitsAlone = !year.isEmpty() && std::all_of(year.begin(), year.end(), isYearDigit);
    const qsizetype kept = digitsAlone ? std::max<qsizetype>(0, year.size() - digitsTyped_.size()) : 0;
    return year.left(kept) + digitsTyped_;
}

void TypeYearsAsCorrections(QLineEdit* field, YearKind kind)
{
    field->installEventFilter(new YearTypingFilter(field, kind));
}
