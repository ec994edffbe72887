#include "platform/widgets/CheckableButtonAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QRadioButton>

namespace {

// A button's caption as it is read: without the mnemonic's marker.
QString readCaption(QString caption)
{
    for (qsizetype at = caption.indexOf(u'&'); at >= 0 && at < caption.size(); at = caption.indexOf(u'&', at + 1))
        caption.remove(at, 1); // "&&" leaves one "&", which the next search steps over
    return caption;
}

class CheckableButtonAccessible : public QAccessibleWidget {
public:
    CheckableButtonAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (!button()->accessibleName().isEmpty())
                return button()->accessibleName();
            if (const QString caption = readCaption(button()->text()); !caption.isEmpty())
                return caption;
        }
        return QAccessibleWidget::text(t); // a button without words: its label's or group's
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        if (auto* box = qobject_cast<QCheckBox*>(button()); box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        return s;
    }

    QStringList actionNames() const override
    {
        return button()->isEnabled() ? QStringList {pressAction(), toggleAction()} : QStringList();
    }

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
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* checkableButtonInterface(const QString&, QObject* object)
{
    if (auto* radio = qobject_cast<QRadioButton*>(object))
        return new CheckableButtonAccessible(radio, QAccessible::RadioButton);
    if (auto* box = qobject_cast<QCheckBox*>(object))
        return new CheckableButtonAccessible(box, QAccessible::CheckBox);
    return nullptr;
}

} // namespace

void InstallCheckableButtonAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(checkableButtonInterface);
        return true;
    }();
    (void)installed;
}
