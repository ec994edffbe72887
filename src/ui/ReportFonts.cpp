#include "ui/ReportFonts.h"

#include "app/CVelmo2App.h"
#include "platform/CDC.h"
#include "settings/Velmo2Settings.h"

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
