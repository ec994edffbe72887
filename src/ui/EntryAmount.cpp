#include "ui/EntryAmount.h"

#include "core/LanguageDocument.h"
#include "platform/widgets/CBalloonHelp.h"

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
