#include "calendar_window/DatePicker.h"

#include "calendar/CivilDateReading.h"
#include "calendar_window/CVEKCalendar.h"
#include "calendar_window/CVEKDlg.h"
#include "ui/ListHelpers.h"

bool PickCalendarDate(QWidget* parent, CivilDate& date)
{
    CVEKDlg picker(parent, 1);
    // Only the days a date field takes, so that the day chosen is never refused.
    picker.grid()->SetDayRange(kFirstFieldDate, kLastFieldDate);
    picker.SetCivilDate(date);
    if (picker.DoModal() != IDOK)
        return false;
    date = picker.GetCivilDate();
    return true;
}

void InstallCalendarDatePicker() { DatePicker = &PickCalendarDate; }
