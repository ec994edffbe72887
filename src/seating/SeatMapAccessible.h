// What a screen reader meets in the seat map: a list of the hall's objects,
// the one selected last focused while the map has the focus. A seat is told
// by its row, its block and number and who sits there ("Row 2, block A,
// seat 5, Cohen David"), a named object by its name. The reader's press on
// a seat binds it, as a double click does.
#pragma once

#include <QString>

class CSeatsMappingWnd;
struct SeatMapObject;

// Once per program; the first canvas installs it.
void InstallSeatMapAccessibility();

QString SeatMapCanvasName();
// How the map is used by keys.
QString SeatMapCanvasDescription();

// The words of one object of the canvas's hall, in the program's language.
QString SeatMapObjectWords(const CSeatsMappingWnd& canvas, const SeatMapObject& object);
