// The pages of the seat map editor's printouts: a seat list as a ruled
// table in the report settings' fonts and colours, or the hall's map scaled
// to fit the page, each inside the report frame (title, date, product, page).
#pragma once

#include "seating/SeatBlockLetters.h"
#include "seating/SeatPrintRecords.h"

#include <QRect>
#include <QString>

#include <vector>

class CDC;
struct CPrintInfo;
class ReportSettings;

struct SeatPrintout {
    SeatPrintMode mode = SeatPrintMode::MapNumbers;
    std::vector<SeatPrintRecord> records;
    SeatPrintBounds bounds;
    SeatLetterSet letters = SeatLetterSet::Latin;
    QString hallName;
    int rowsPerPage = 1; // of one line each
    std::vector<std::size_t> pageStarts; // the first record of each list page: a long name wraps in its row
};

// "A - 12" for a seat of a lettered block, "12" for block 0.
QString SeatPositionText(const SeatPrintRecord& record, SeatLetterSet letters);
// The printout's title with the hall's name when it has one.
QString SeatPrintoutTitle(SeatPrintMode mode, const QString& hallName);

// Shrinks the drawing rectangle to the report margins, lays the list's rows
// (each as tall as its wrapped names) onto pages and sets the page count.
void PrepareSeatPages(CDC* dc, CPrintInfo* info, SeatPrintout& printout, const ReportSettings& report);
// Draws the current page of the record's run.
void DrawSeatPage(CDC* dc, CPrintInfo* info, SeatPrintout& printout, const ReportSettings& report);
