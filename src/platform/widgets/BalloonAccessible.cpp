#include "platform/widgets/BalloonAccessible.h"

#include "platform/widgets/CBalloonHelp.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Named as a message box is: its title when it has one, else its words; its
// words are its description, so a titled balloon is heard whole.
class BalloonAccessible : public QAccessibleWidget {
public:
    explicit BalloonAccessible(CBalloonHelp* balloon) : QAccessibleWidget(balloon, QAccessible::AlertMessage) { }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return balloon()->title().isEmpty() ? balloon()->content() : balloon()->title();
        case QAccessible::Description:
        case QAccessible::Value:
            return balloon()->content();
        default:
            return QAccessibleWidget::text(t);
        }
    }

private:
    CBalloonHelp* balloon() const { return static_cast<CBalloonHelp*>(widget()); }
};

QAccessibleInterface* balloonInterface(const QString&, QObject* object)
{
    if (auto* balloon = qobject_cast<CBalloonHelp*>(object))
        return new BalloonAccessible(balloon);
    return nullptr;
}

} // namespace

void InstallBalloonAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(balloonInterface);
        return true;
    }();
    (void)installed;
}

void AnnounceBalloon(CBalloonHelp* balloon)
{
    // The alert is what a reader on another platform hears; the reader on the
    // accessibility bus hears a notice as it comes into view.
    QAccessibleEvent alert(balloon, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    QAccessibleEvent shown(balloon, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
