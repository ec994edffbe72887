/*
 * Gives radio buttons an accessible interface whose toggle action clicks the button. Qt asks the
 * installed factory for each object's interface, and the factory answers for radio buttons only.
 */
#include "platform/widgets/RadioButtonAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>

namespace {

// A button's caption as it is read: without the mnemonic's marker.
QString readCaption(QString caption)
{
    // "&Save && E&xit" becomes "Save & Exit". The size test ends the loop when a marker stood
    // last.
    for (qsizetype at = caption.indexOf(u'&'); at >= 0 && at < caption.size(); at = caption.indexOf(u'&', at + 1))
        caption.remove(at, 1); // "&&" leaves one "&", which the next search steps over
    return caption;
}

class RadioButtonAccessible : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) { }

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        // A name Qt finds itself goes first; the caption only fills an empty one.
        if (t == QAccessible::Name && own.isEmpty())
            return readCaption(button()->text());
        return own;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        return button()->isEnabled() ? QStringList {toggleAction()} : QStringList();
    }

    void doAction(const QString& name) override
    {
        // Checked again here, as the action can be asked for by name at any time. A button already
        // chosen is not clicked, so its command does not run twice.
        if (name == toggleAction() && button()->isEnabled() && !button()->isChecked())
            button()->click();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* radioButtonInterface(const QString&, QObject* object)
{
    // Null for other objects lets Qt try its other factories.
    if (auto* button = qobject_cast<QRadioButton*>(object))
        return new RadioButtonAccessible(button);
    return nullptr;
}

} // namespace

void InstallRadioButtonAccessibility()
{
    // The static runs its initialiser once, so a repeated call installs no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(radioButtonInterface);
        return true;
    }();
    (void)installed;
}
