#include "calendar_window/DatePicker.h"

#include "calendar_window/CVEKDlg.h"
#include "ui/ListHelpers.h"

bool PickCalendarDate(QWidget* parent, CivilDate& date)
{
    CVEKDlg picker(parent, 1);
    picker.SetCivilDate(date);
    if (picker.DoModal() != IDOK)
        return false;
    date = picker.GetCivilDate();
    return true;
}

void InstallCalendarDatePicker() { DatePicker = &PickCalendarDate; }
