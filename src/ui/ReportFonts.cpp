#include "ui/ReportFonts.h"

#include "app/CVelmo2App.h"
#include "platform/CDC.h"
#include "settings/Velmo2Settings.h"
#include "ui/DrawTextWhole.h"

#include <algorithm>
#include <cmath>

namespace {

QFont reportFont(const CDC* dc, const QString& face, float points, bool bold, bool italic, bool underline)
{
    QFont font
        = dc->CreateFont(dc->FontHeightForPoints(points), bold ? FW_BOLD : FW_NORMAL, italic, underline, false, face);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

QFont ReportHeaderFont(const CDC* dc)
{
    const ReportSettings& s = AfxGetApp()->settings.DefaultReportSettings;
    return reportFont(
        dc, s.HeaderFontFace, s.HeaderFontSize, s.HeaderFontBold, s.HeaderFontItalic, s.HeaderFontUnderline);
}

QFont ReportLineFont(const CDC* dc)
{
    const ReportSettings& s = AfxGetApp()->settings.DefaultReportSettings;
    return reportFont(dc, s.LineFontFace, s.LineFontSize, s.LineFontBold, s.LineFontItalic, s.LineFontUnderline);
}

QFont ScaledReportFont(const CDC* dc, const QFont& font, double scale)
{
    QFont scaled = font;
    if (font.pixelSize() <= 0 || scale >= 1)
        return scaled;
    const int legible = dc->PointsToPixels(kLegibleTextPoints);
    scaled.setPixelSize(std::max(std::min(font.pixelSize(), legible), int(std::lround(font.pixelSize() * scale))));
    return scaled;
}
