#include "calendar_window/YearFieldTyping.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

namespace {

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

// Follows the keys typed into one field; a run ends when the field or its
// caret is found other than the run left it.
class YearTypingFilter : public QObject {
public:
    explicit YearTypingFilter(QLineEdit* field) : QObject(field), field_(field) { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            run_.reset();
            break;
        case QEvent::KeyPress:
            typeKey(*static_cast<QKeyEvent*>(event));
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    YearFieldText now() const { return {field_->text(), field_->cursorPosition()}; }

    // Arranges the field so that the edit's own handling of the key, which
    // follows, leaves what the run shows.
    void typeKey(const QKeyEvent& key)
    {
        const QString typed = key.text();
        const bool character = typed.size() == 1 && typed.at(0).isPrint()
            && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!character || field_->hasSelectedText() || field_->isReadOnly()) {
            run_.reset();
            return;
        }
        if (!run_ || run_->shown() != now())
            run_.emplace(now());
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
        }
    }

    QLineEdit* field_;
    std::optional<YearTypingRun> run_;
};

} // namespace

YearTypingRun::How YearTypingRun::type(QChar key)
{
    YearFieldText& field = shown_;
    if (key.isDigit())
        digitsTyped_.append(key);
    if (key.isDigit() && standsAtCaret(field, [](QChar ch) { return ch.isDigit(); })) {
        field.text[field.caret++] = key;
        replaced_ = true;
        return How::Replaced;
    }
    if (key.isDigit() && replaced_) {
        field = {digitsTyped_, int(digitsTyped_.size())};
        return How::Whole;
    }
    const int order = numeralOrder(key);
    if (order > 0 && standsAtCaret(field, [order](QChar ch) { return numeralOrder(ch) == order; })) {
        field.text[field.caret++] = key;
        return How::Replaced;
    }
    field.text.insert(field.caret++, key);
    return How::Inserted;
}

void TypeYearsAsCorrections(QLineEdit* field) { field->installEventFilter(new YearTypingFilter(field)); }
