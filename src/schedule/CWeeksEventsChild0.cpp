/*
 * Connects the page's fixed fields, hands its extra events to ScrolledEventRows and recomputes a
 * prayer time when its offset field loses the focus. One index ties together a time, its offset
 * and its role, each counted from its own first id. The controls exist only after OnInitDialog, so
 * the role lists are filled later, and no time is computed on leaving a field until SetShownDay
 * has given a day.
 */
#include "schedule/CWeeksEventsChild0.h"

#include "core/SQLiteDatabase.h"
#include "schedule/ScrolledEventRows.h"
#include "ui/CEditTime.h"
#include "ui_CWeeksEventsChild0.h"

#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The name ids jump from 1108 to 1671 and need a table; the six time ids run on from 1425 to 1430.
const int eventNameIds[] = {1105, 1106, 1107, 1108, 1671, 1672};
constexpr int firstEventTime = 1425;

} // namespace

CWeeksEventsChild0::CWeeksEventsChild0(const WeekTimesPlace& where, QWidget* parent)
    : CWeeksEventsPage(Templates, parent), ui_(std::make_unique<Ui::CWeeksEventsChild0>()), where_(where)
{
    ui_->setupUi(body());
}

CWeeksEventsChild0::~CWeeksEventsChild0() = default;

bool CWeeksEventsChild0::OnInitDialog()
{
    QList<QLineEdit*> names;
    QList<CEditTime*> times;
    for (int row = 0; row < 6; ++row) {
        names << edit(eventNameIds[row]);
        times << timeEdit(firstEventTime + row);
    }
    events_ = new ScrolledEventRows(EventCount, names, times, qobject_cast<QScrollBar*>(item(EventsBar)), this);
    QList<int> watched;
    // One run of ids covers three groups: prayer times 1417 to 1424, event times 1425 to 1430 and
    // offsets 1431 to 1438.
    for (int id = FirstTime; id <= 1438; ++id)
        watched << id;
    for (int id : eventNameIds)
        watched << id;
    for (int i = 0; i < TimeCount; ++i) {
        watched << FirstRole + i;
        roleList(i)->setInsertPolicy(QComboBox::NoInsert);
        timeEdit(FirstTime + i)->ShowEmptyMask();
        // Lets eventFilter see when the field loses the focus.
        edit(FirstOffset + i)->installEventFilter(this);
        // A signed number reads from the left in both languages ("-20", never "20-").
        edit(FirstOffset + i)->setLayoutDirection(Qt::LeftToRight);
    }
    events_->clear();
    watchChanges(watched);
    return true;
}

QComboBox* CWeeksEventsChild0::roleList(int index) const { return qobject_cast<QComboBox*>(item(FirstRole + index)); }

void CWeeksEventsChild0::FillRoleLists(SQLite::Database* database)
{
    if (!SQLite::Database::IsOpen(database))
        return;
    SQLite::Table rows = database->QueryTable(
        QStringLiteral("SELECT lname,fname FROM members WHERE deleted=0 AND dead=0"));
    QStringList names;
    for (bool more = rows.ResetRow(); more; more = rows.NextRow())
        names << QStringLiteral("%1 %2").arg(rows.Value(0), rows.Value(1));
    names.sort(Qt::CaseInsensitive);
    for (int i = 0; i < TimeCount; ++i) {
        QComboBox* list = roleList(i);
        // Refilling is not the user's change, so the list sends no signals meanwhile.
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(names);
        // Adding items to an empty combo box selects the first, which would put a member into a
        // role nobody chose.
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
}

void CWeeksEventsChild0::ComputeOffsetTime(int index, HebrewDate shownDay)
{
    // The leading colons call the free function and not this method again.
    const std::optional<QString> time
        = ::ComputeOffsetTime(index, shownDay, edit(FirstOffset + index)->text(), where_);
    if (time)
        timeEdit(FirstTime + index)->setText(*time);
}

bool CWeeksEventsChild0::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < TimeCount; ++i)
            if (watched == item(FirstOffset + i) && !shownDay_.isNull())
                ComputeOffsetTime(i, shownDay_);
    }
    // The event is passed on after the computation, so the field still handles its loss of focus.
    return CWeeksEventsPage::eventFilter(watched, event);
}

void CWeeksEventsChild0::wheelEvent(QWheelEvent* event)
{
    // The rows do not exist before OnInitDialog. The event is accepted in either case, so it does
    // not go on to the parent.
    if (events_)
        events_->wheel(event->angleDelta().y());
    event->accept();
}
