// The calendar window as the program's date picker.
#pragma once

#include "calendar/CalendarDate.h"

class QWidget;

// Opens the calendar on the date in picker mode, offering the days a date
// field takes; true, with the chosen day in `date`, when the user chose a day.
// Otherwise `date` is unchanged.
bool PickCalendarDate(QWidget* parent, CivilDate& date);

// Makes the calendar the picker behind PickDateIntoEdit.
void InstallCalendarDatePicker();
