// The two fonts of the printed report tables, made from the report settings
// for the device they are drawn on: the heading rows' and the lines'.
#pragma once

#include <QFont>

class CDC;

QFont ReportHeaderFont(const CDC* dc);
QFont ReportLineFont(const CDC* dc);
