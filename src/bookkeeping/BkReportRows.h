// What the bookkeeping's printed lists measure: the report settings they
// draw with and the height of a table row in a font on the device.
#pragma once

class CDC;
class QFont;
struct ReportSettings;

const ReportSettings& BkReportSettings();
int BkRowHeight(CDC* dc, const QFont& font);
