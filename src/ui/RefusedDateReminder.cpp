#include "ui/RefusedDateReminder.h"

#include "ui/TypedHebrewDate.h"

#include <QEvent>
#include <QLineEdit>

namespace {

class Reminder : public QObject {
public:
    explicit Reminder(QLineEdit* field) : QObject(field), field_(field) { field->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == field_ && event->type() == QEvent::FocusOut) {
            const QString text = field_->text().trimmed();
            // A changed text reaches the owner, which answers it itself.
            if (text == lastLeft_ && !text.isEmpty() && !ReadTypedHebrewDate(text))
                RefuseTypedHebrewDate(field_);
            lastLeft_ = text;
        }
        return false;
    }

private:
    QLineEdit* field_;
    QString lastLeft_;
};

} // namespace

void RemindRefusedHebrewDate(QLineEdit* field) { new Reminder(field); }
