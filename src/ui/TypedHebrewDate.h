// A Hebrew date typed into a date field: taken only when it reads as a whole
// date on a day the fields can show, else refused at the field with a word
// that says what to correct, while the text stays for correcting.
#pragma once

#include "calendar/CalendarDate.h"
#include "calendar/CivilDateReading.h"
#include "calendar/HebrewDateReading.h"

#include <QString>
#include <QStringView>

#include <optional>

class QWidget;

// A day of the fields (kFirstFieldDate to kLastFieldDate).
bool IsFieldDate(CivilDate date);
// The date, or what keeps the text from being one a field takes: a date
// before the fields' days is a year typed short ("85"), or a civil year typed
// in digits ("2025"); one after them, or a whole year in letters before
// them, no date of the office.
HebrewDateReading ReadFieldHebrewDate(QStringView text);
// None for a text that is no whole date (day, month and year) or that falls
// outside the fields' days.
std::optional<HebrewDate> ReadTypedHebrewDate(QStringView text);
// The refusal's words for the text: what is wrong with it, and how to type it.
QString HebrewDateRefusalText(QStringView text);
// The balloon at the field that tells why its text was not taken
// (ShowDateRefusal).
void RefuseTypedHebrewDate(QWidget* field);
