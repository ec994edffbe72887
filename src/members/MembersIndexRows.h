// The rows of the members index: the query of the members listed with their
// counts of aliyot this Hebrew year and in the last twelve months, and the
// grid cells shown for one result row. No window.
#pragma once

#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#endif

#include <QStringList>

namespace SQLite {
class Table;
}
struct MemberListFilter;

namespace MembersIndexRows {

enum Column : int {
    Id,
    Prefix,
    LastName,
    FirstName,
    MiddleName,
    Suffix,
    Tribe,
    City,
    Address,
    Zip,
    State,
    Country,
    Phone,
    Cellphone,
    Email,
    Birth,
    Wedding,
    FatherName,
    MotherName,
    PartnerName,
    AliyotThisYear,
    AliyotTwelveMonths,
    Reading,
    ColumnCount
};

// The days from which aliyot are counted: the Hebrew year of today (its
// first and last day in civil dates), and today a year ago, stepped back
// month by month so that a day clamped once stays clamped.
struct CountPeriods {
    CivilDate yearStart, yearEnd, twelveMonthsStart;
};
CountPeriods CountPeriodsOf(CivilDate today);

// Every member not deleted whom the filter keeps, with the names of his
// linked relatives and his two counts of the built-in aliyah kinds.
QString Query(CivilDate today, const MemberListFilter& filter);

// How the cells of a row are written.
struct CellTexts {
    QStringList tribes; // by members.status 0, 1, 2; any other status shows empty
    bool hebrewDates = false;
    bool englishReadings = true;
    int readingPlace = 0;
};
// The grid's cells of the query's current row, in column order.
QStringList Cells(const SQLite::Table& row, const CellTexts& texts);

} // namespace MembersIndexRows
