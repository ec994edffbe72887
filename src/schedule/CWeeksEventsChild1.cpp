/*
 * Sets up the weekday page: twenty events shown through ten rows by ScrolledEventRows, beside nine
 * fixed times. The dialog that owns the page reads and fills both through the inherited accessors
 * and events().
 */
#include "schedule/CWeeksEventsChild1.h"

#include "schedule/ScrolledEventRows.h"
#include "ui/CEditTime.h"
#include "ui_CWeeksEventsChild1.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Both tables are read with the same row number, so an entry's place pairs a name with its time:
// row 5 is 1671 with 1656.
const int weekdayEventNameIds[] = {1097, 1098, 1099, 1100, 1101, 1671, 1672, 1673, 1674, 1675};
const int eventTimeIds[] = {1426, 1427, 1428, 1429, 1430, 1656, 1657, 1658, 1659, 1660};

} // namespace

CWeeksEventsChild1::CWeeksEventsChild1(QWidget* parent)
    : CWeeksEventsPage(Templates, parent), ui_(std::make_unique<Ui::CWeeksEventsChild1>())
{
    ui_->setupUi(body());
}

CWeeksEventsChild1::~CWeeksEventsChild1() = default;

bool CWeeksEventsChild1::OnInitDialog()
{
    QList<QLineEdit*> names;
    QList<CEditTime*> times;
    QList<int> watched;
    for (int row = 0; row < 10; ++row) {
        names << edit(weekdayEventNameIds[row]);
        times << timeEdit(eventTimeIds[row]);
        // The visible rows are watched as well as the fixed times, so typing in either can mark
        // the page changed.
        watched << weekdayEventNameIds[row] << eventTimeIds[row];
    }
    events_ = new ScrolledEventRows(EventCount, names, times, qobject_cast<QScrollBar*>(item(EventsBar)), this);
    for (int i = 0; i < TimeCount; ++i) {
        timeEdit(FirstTime + i)->ShowEmptyMask();
        watched << FirstTime + i;
    }
    events_->clear();
    watchChanges(watched);
    return true;
}

void CWeeksEventsChild1::wheelEvent(QWheelEvent* event)
{
    // Null until OnInitDialog has run.
    if (events_)
        events_->wheel(event->angleDelta().y());
    event->accept();
}
