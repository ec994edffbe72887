/*
 * Reads what was typed into an amount field for saving, and rewrites the field to the amount that
 * would be stored. EntryAmount parses first and checks the rule's floor second; either refusal
 * ends in ShowEntryBalloon and an empty result. The rewriting runs on its own, from an event
 * filter that reacts when the field loses focus.
 */
#include "ui/EntryAmount.h"

#include "core/LanguageDocument.h"
#include "platform/widgets/CBalloonHelp.h"

#include <QEvent>
#include <QLineEdit>

namespace {

class AmountShownAsStored : public QObject {
public:
    AmountShownAsStored(QLineEdit* field, AmountRule rule) : QObject(field), rule_(rule) { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter runs before the field's own handling of the event, so a slot on
        // editingFinished already finds the rewritten text; returning false lets that handling
        // follow.
        if (event->type() == QEvent::FocusOut)
            if (auto* field = qobject_cast<QLineEdit*>(watched))
                ShowAmountAsStored(field, rule_);
        return false;
    }

private:
    AmountRule rule_;
};

const char* floorRefusal(AmountRule::Floor floor)
{
    return floor == AmountRule::Floor::AtLeastACent ? "ERROR_AMOUNT_BELOW_A_CENT" : "ERROR_ZERO_AMOUNT";
}

} // namespace

void ShowEntryBalloon(QWidget* anchor, const QString& text, int timeoutMs)
{
    CBalloonHelp::CloseBalloonsAt(anchor);
    CBalloonHelp::LaunchBalloon(QString(), text, QPoint(anchor->width() / 2, anchor->height() / 2), IDI_ERROR,
        LanguageDocument::rightToLeft ? CBalloonHelp::unRTL_LAYOUT : 0u, anchor, QString(), timeoutMs);
}

void ShowAmountRefusal(TypedAmountFault fault, QWidget* anchor)
{
    // Every fault other than TooLarge shares the invalid-amount words.
    const QLatin1String key(fault == TypedAmountFault::TooLarge ? "ERROR_AMOUNT_TOO_LARGE" : "ERROR_INVALID_AMOUNT");
    ShowEntryBalloon(anchor, Translate(QStringLiteral("Accounting"), key), 5000);
}

std::optional<Money> EntryAmount(const QString& typed, QWidget* anchor, AmountRule rule)
{
    const TypedAmountReading read = ReadTypedAmount(typed, rule);
    if (!read.ok()) {
        ShowAmountRefusal(read.fault, anchor);
        return std::nullopt;
    }
    // ReadTypedAmount let this text through, so the floor needs its own test; it gets the typed
    // text as well as the amount.
    if (rule.floor != AmountRule::Floor::ZeroAsWritten && BelowTheFloor(typed, read.amount, rule)) {
        ShowEntryBalloon(anchor, Translate(QStringLiteral("Accounting"), QLatin1String(floorRefusal(rule.floor))), 5000);
        return std::nullopt;
    }
    return read.amount;
}

void ShowAmountAsStored(QLineEdit* field, AmountRule rule)
{
    // Set only when it changes: setting the same text again would move the
    // cursor and forget the field's undo.
    if (const QString stored = AmountAsStored(field->text(), rule); stored != field->text())
        field->setText(stored);
}

void ShowAmountAsStoredOnLeaving(QLineEdit* field, AmountRule rule)
{
    // The field owns the filter, which is freed with it and keeps its own copy of the rule.
    field->installEventFilter(new AmountShownAsStored(field, rule));
}
