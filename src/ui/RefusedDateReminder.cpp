#include "ui/RefusedDateReminder.h"

#include "ui/TypedHebrewDate.h"

#include <QEvent>
#include <QLineEdit>

namespace {

class Reminder : public QObject {
public:
    Reminder(QLineEdit* field, std::function<bool(const QString&)> refused, std::function<void()> sayRefused)
        : QObject(field), field_(field), refused_(std::move(refused)), sayRefused_(std::move(sayRefused))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == field_ && event->type() == QEvent::FocusOut) {
            const QString text = field_->text().trimmed();
            // A changed text reaches the owner, which answers it itself.
            if (text == lastLeft_ && !text.isEmpty() && refused_(text))
                sayRefused_();
            lastLeft_ = text;
        }
        return false;
    }

private:
    QLineEdit* field_;
    std::function<bool(const QString&)> refused_;
    std::function<void()> sayRefused_;
    QString lastLeft_;
};

} // namespace

void RemindRefusedDate(
    QLineEdit* field, std::function<bool(const QString& text)> refused, std::function<void()> sayRefused)
{
    new Reminder(field, std::move(refused), std::move(sayRefused));
}

void RemindRefusedHebrewDate(QLineEdit* field)
{
    RemindRefusedDate(
        field, [](const QString& text) { return !ReadTypedHebrewDate(text); },
        [field] { RefuseTypedHebrewDate(field); });
}
