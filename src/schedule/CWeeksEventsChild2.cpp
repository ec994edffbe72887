/*
 * Moves the ten regular events between their fields and a RegularEvents value; the page keeps no
 * copy of its own. Event n uses the ids FirstName + n and FirstTime + n in both directions.
 */
#include "schedule/CWeeksEventsChild2.h"

#include "ui/CEditTime.h"
#include "ui_CWeeksEventsChild2.h"

CWeeksEventsChild2::CWeeksEventsChild2(QWidget* parent)
    : CWeeksEventsPage(Templates, parent), ui_(std::make_unique<Ui::CWeeksEventsChild2>())
{
    ui_->setupUi(body());
}

CWeeksEventsChild2::~CWeeksEventsChild2() = default;

bool CWeeksEventsChild2::OnInitDialog()
{
    QList<int> watched;
    for (int n = 0; n < 10; ++n) {
        timeEdit(FirstTime + n)->ShowEmptyMask();
        watched << FirstName + n << FirstTime + n;
    }
    // Names and times are both watched, so a change to either can mark the page.
    watchChanges(watched);
    return true;
}

RegularEvents CWeeksEventsChild2::regularEvents() const
{
    RegularEvents events;
    for (int n = 0; n < int(events.size()); ++n)
        events[n] = {edit(FirstName + n)->text(), timeText(FirstTime + n)};
    return events;
}

// Writes all the fields, so an empty entry clears what stood there.
void CWeeksEventsChild2::setRegularEvents(const RegularEvents& events)
{
    for (int n = 0; n < int(events.size()); ++n) {
        edit(FirstName + n)->setText(events[n].name);
        setTimeText(FirstTime + n, events[n].time);
    }
}
