/*
 * Puts loose radio buttons with the same parent into one button group and leaves each group a
 * single Tab stop. GroupChoices() builds the groups and connects the buttons, and from then on
 * each toggle has keepTabStop() choose the stop afresh.
 */
#include "platform/widgets/RadioGroups.h"

#include <QButtonGroup>
#include <QRadioButton>

#include <algorithm>

namespace {

const char* const kGroupOfParent = "choicesOfParent";
const char* const kTabStopKept = "tabStopKept";

QButtonGroup* groupOfParent(QWidget* parent)
{
    // Found again by its name, so later calls add to the same group.
    if (auto* group = parent->findChild<QButtonGroup*>(QLatin1String(kGroupOfParent), Qt::FindDirectChildrenOnly))
        return group;
    auto* group = new QButtonGroup(parent);
    group->setObjectName(QLatin1String(kGroupOfParent));
    return group;
}

// The place of each widget in the window's Tab order.
int tabOrderOf(const QWidget* widget)
{
    const QWidget* window = widget->window();
    int place = 0;
    for (const QWidget* at = window->nextInFocusChain(); at && at != window; at = at->nextInFocusChain(), ++place)
        if (at == widget)
            return place;
    // A widget outside the chain gets a place after all the others.
    return place;
}

void keepTabStop(QAbstractButton* anyOfGroup)
{
    QList<QAbstractButton*> group = ChoicesBeside(anyOfGroup);
    // The checked button is the stop; with none checked, the first in Tab order is.
    auto stop = std::find_if(group.begin(), group.end(), [](QAbstractButton* b) { return b->isChecked(); });
    if (stop == group.end())
        stop = std::min_element(group.begin(), group.end(),
            [](QAbstractButton* a, QAbstractButton* b) { return tabOrderOf(a) < tabOrderOf(b); });
    // ClickFocus makes Tab pass a button by, while the mouse can still focus it.
    for (QAbstractButton* button : group)
        button->setFocusPolicy(button == *stop ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

QList<QAbstractButton*> ChoicesBeside(QAbstractButton* button)
{
    if (button->group())
        return button->group()->buttons();
    // A button without a group stands alone, so the list is never empty.
    return {button};
}

void GroupChoices(QWidget* window)
{
    const QList<QRadioButton*> radios = window->findChildren<QRadioButton*>();
    for (QRadioButton* radio : radios)
        if (!radio->group() && radio->autoExclusive() && radio->parentWidget())
            groupOfParent(radio->parentWidget())->addButton(radio);
    for (QRadioButton* radio : radios) {
        // The property marks a button already connected, so calling GroupChoices() again adds no
        // second connection.
        if (!radio->group() || radio->property(kTabStopKept).toBool())
            continue;
        radio->setProperty(kTabStopKept, true);
        // toggled also comes when code changes the choice, so the stop follows that too.
        QObject::connect(radio, &QAbstractButton::toggled, radio, [radio] { keepTabStop(radio); });
    }
    QList<QButtonGroup*> groups;
    for (QRadioButton* radio : radios)
        if (radio->group() && !groups.contains(radio->group()))
            groups << radio->group();
    for (QButtonGroup* group : groups)
        keepTabStop(group->buttons().constFirst());
}
