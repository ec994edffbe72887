// The Shabbat or holiday page of the week's events window: the eight prayer
// times with the minutes from which each may be computed, the eight roles,
// and ten extra events in six scrolled rows.
#pragma once

#include "schedule/CWeeksEventsPage.h"
// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#include "schedule/WeekTimes.h"
#endif

#include <memory>

namespace Ui {
class CWeeksEventsChild0;
}
namespace SQLite {
class Database;
}
class QComboBox;
class ScrolledEventRows;

class CWeeksEventsChild0 : public CWeeksEventsPage {
    Q_OBJECT
public:
    static constexpr TemplatePair Templates {284, 283};
    enum Control : int {
        FirstTime = 1417, // .. 1424: s_0 .. s_7
        FirstOffset = 1431, // .. 1438
        FirstRole = 1328, // .. 1335: sr_0 .. sr_7
        NeilaRole = 1335,
        NeilaCaption = 1387,
        MinhaGdolaCaption = 1388,
        EveningCaption = 1389,
        ThirdMinchaCaption = 1390,
        ClosingCaption = 1391,
        EventsBar = 1707,
    };
    static constexpr int TimeCount = 8;
    static constexpr int EventCount = 10;

    // Takes its copy of the place and methods of the computed times.
    explicit CWeeksEventsChild0(const WeekTimesPlace& where, QWidget* parent = nullptr);
    ~CWeeksEventsChild0() override;

    // Every member that is neither deleted nor dead, "last first", in each role list.
    void FillRoleLists(SQLite::Database* database);
    QComboBox* roleList(int index) const;

    ScrolledEventRows* events() const { return events_; }
    const WeekTimesPlace& timesPlace() const { return where_; }

    // The time of pair `index` from its offset for the shown day; an empty
    // offset or no result leaves the time as it is.
    void ComputeOffsetTime(int index, HebrewDate shownDay);
    // The day the window shows, for the times computed when an offset is left.
    void SetShownDay(HebrewDate day) { shownDay_ = day; }

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::unique_ptr<Ui::CWeeksEventsChild0> ui_;
    WeekTimesPlace where_;
    ScrolledEventRows* events_ = nullptr;
    HebrewDate shownDay_;
};
