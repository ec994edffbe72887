// A members file for the events and chiuvs report: members written with
// the columns a case needs, and personal dates that recur on the Hebrew day
// of a date.
#pragma once

#include "ScheduleFixture.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/WeeklyReadings.h"
#include "members/PersonalDates.h"

inline HebrewDate civil(int day, int month, int year) { return CivilToHebrew(CivilDate(day, month, year)); }

// The civil date of a Hebrew day as the members file stores it.
inline QString stored(HebrewDate h)
{
    const CivilDate c = HebrewToCivil(h);
    return QString::asprintf("%04d-%02d-%02d", int(c.year), int(c.month), int(c.day));
}

class EventsReportFixture : public ScheduleFixture {
protected:
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        app->settings.Vek_Parsha_Mode = 1;
    }

    void member(int id, const QString& fname, const QString& lname, int sex, const QString& more = {})
    {
        run(QStringLiteral("insert into members (id, fname, lname, sex) values(%1, '%2', '%3', %4)")
                .arg(id)
                .arg(fname, lname)
                .arg(sex));
        if (!more.isEmpty())
            run(QStringLiteral("update members set %1 where id=%2").arg(more).arg(id));
    }
    void personal(int memberId, qint64 pref, HebrewDate day, const QString& comment = {})
    {
        run(QStringLiteral("insert into member_prefs (member_id, date, pref, comment, hebyear, hebmonth, hebday) "
                           "values(%1, '%2', %3, '%4', NULL, %5, %6)")
                .arg(memberId)
                .arg(stored(day))
                .arg(pref)
                .arg(comment)
                .arg(PersonalDates::EncodeRecurringMonth(day))
                .arg(day.day));
    }
    static QString bornYearsBefore(HebrewDate day, int years) { return stored(AddHebrewYears(day, -years)); }
    static QString bornDaysBefore(HebrewDate day, int days) { return stored(AddHebrewDays(day, -days)); }
    static int readingOf(HebrewDate shabbat) { return ParashaCodeOfHebrewDate(shabbat, 1, true); }
};
