/*
 * Describes check boxes and radio buttons to assistive technology through Qt's accessibility
 * framework. Once the factory is installed, Qt calls it for an object that needs an interface, and
 * the object it returns reads name and state from the live button, so no copy can go stale.
 * Actions requested from outside end in an ordinary click on the button.
 */
#include "platform/widgets/CheckableButtonAccessible.h"

#include "platform/widgets/ControlNames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QRadioButton>

namespace {

class CheckableButtonAccessible : public QAccessibleWidget {
public:
    CheckableButtonAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return HeardName(button());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        // A tri-state box needs this extra flag, since isChecked alone cannot express the partial
        // state.
        if (auto* box = qobject_cast<QCheckBox*>(button()); box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        return s;
    }

    QStringList actionNames() const override
    {
        return button()->isEnabled() ? QStringList {pressAction(), toggleAction()} : QStringList();
    }

    // Press and toggle both lead to click(), so the button's signals fire as for a user's click.
    // Unknown names and disabled buttons are ignored.
    void doAction(const QString& name) override
    {
        if ((name != pressAction() && name != toggleAction()) || !button()->isEnabled())
            return;
        // A chosen radio button stays chosen: choosing it again changes nothing.
        if (role() == QAccessible::RadioButton && button()->isChecked())
            return;
        button()->click();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The cast holds because the constructor accepts only a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* checkableButtonInterface(const QString&, QObject* object)
{
    if (auto* radio = qobject_cast<QRadioButton*>(object))
        return new CheckableButtonAccessible(radio, QAccessible::RadioButton);
    if (auto* box = qobject_cast<QCheckBox*>(object))
        return new CheckableButtonAccessible(box, QAccessible::CheckBox);
    // Null tells Qt that this factory does not handle the object, leaving it to other factories.
    return nullptr;
}

} // namespace

void InstallCheckableButtonAccessibility()
{
    // The static initialiser runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(checkableButtonInterface);
        return true;
    }();
    (void)installed;
}
