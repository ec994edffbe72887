#include "ui/EntryAmount.h"

#include "core/LanguageDocument.h"
#include "platform/widgets/CBalloonHelp.h"

#include <QEvent>
#include <QLineEdit>

namespace {

class AmountShownAsStored : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            if (auto* field = qobject_cast<QLineEdit*>(watched))
                ShowAmountAsStored(field);
        return false;
    }
};

} // namespace

void ShowEntryBalloon(QWidget* anchor, const QString& text, int timeoutMs)
{
    CBalloonHelp::CloseBalloonsAt(anchor);
    CBalloonHelp::LaunchBalloon(QString(), text, QPoint(anchor->width() / 2, anchor->height() / 2), IDI_ERROR,
        LanguageDocument::rightToLeft ? CBalloonHelp::unRTL_LAYOUT : 0u, anchor, QString(), timeoutMs);
}

void ShowAmountRefusal(TypedAmountFault fault, QWidget* anchor)
{
    const QLatin1String key(fault == TypedAmountFault::TooLarge ? "ERROR_AMOUNT_TOO_LARGE" : "ERROR_INVALID_AMOUNT");
    ShowEntryBalloon(anchor, Translate(QStringLiteral("Accounting"), key), 5000);
}

std::optional<Money> EntryAmount(const QString& typed, QWidget* anchor)
{
    const TypedAmountReading read = ReadTypedAmount(typed);
    if (read.ok())
        return read.amount;
    ShowAmountRefusal(read.fault, anchor);
    return std::nullopt;
}

void ShowAmountAsStored(QLineEdit* field)
{
    // Set only when it changes: setting the same text again would move the
    // cursor and forget the field's undo.
    if (const QString stored = AmountAsStored(field->text()); stored != field->text())
        field->setText(stored);
}

void ShowAmountAsStoredOnLeaving(QLineEdit* field)
{
    field->installEventFilter(new AmountShownAsStored(field));
}
