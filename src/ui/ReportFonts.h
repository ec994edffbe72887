// The two fonts of the printed report tables, made from the report settings
// for the device they are drawn on: the heading rows' and the lines'.
#pragma once

#include <QFont>

class CDC;

QFont ReportHeaderFont(const CDC* dc);
QFont ReportLineFont(const CDC* dc);
// The font at a part of its size, for a table that prints smaller to fit its
// page: never below the legible size, unless the font itself is smaller.
QFont ScaledReportFont(const CDC* dc, const QFont& font, double scale);
