#include "calendar_window/TimetablePage.h"

#include "calendar/VekLocation.h"
#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "settings/Velmo2Settings.h"
#include "ui/CReportTable.h"

#include <algorithm>

int TimetablePage::px(double points) const { return int(dc->GetDeviceCaps(LOGPIXELSX) * points / 72); }
int TimetablePage::py(double points) const { return int(dc->GetDeviceCaps(LOGPIXELSY) * points / 72); }

QFont TimetablePage::font(double points, bool bold) const { return fontOfHeight(py(points), bold); }

QFont TimetablePage::fontOfHeight(int pixels, bool bold) const
{
    QFont f = dc->CreateFont(-std::max(1, pixels), bold ? FW_BOLD : FW_NORMAL, false, false, false,
        QStringLiteral("Tahoma"));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void TimetablePage::drawLine(const QString& text, const QRect& r, unsigned format) const
{
    const QFont font = dc->GetFont();
    const int width = dc->GetTextExtent(text).width();
    if (width > r.width() && r.width() > 0 && font.pixelSize() > 0) {
        QFont smaller = font;
        smaller.setPixelSize(std::max(1, int(qint64(font.pixelSize()) * r.width() / width)));
        dc->SelectFont(smaller);
    }
    dc->DrawText(text, r, format | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectFont(font);
}

void AddFittedCell(CReportTable& table, const QString& text, int rtlReading)
{
    CDC* dc = table.m_pDC;
    if (!dc || table.m_nCurColumn >= table.m_arColumnWidths.size()) {
        table.AddCell(text, rtlReading);
        return;
    }
    const int room = table.m_arColumnWidths[table.m_nCurColumn] - 2 * table.m_nCellInset - table.m_nLineWidth;
    const QFont font = dc->GetFont();
    const int width = dc->GetTextExtent(text).width();
    if (width > room && room > 0 && font.pixelSize() > 0) {
        QFont smaller = font;
        smaller.setPixelSize(std::max(1, int(qint64(font.pixelSize()) * room / width)));
        dc->SelectFont(smaller);
    }
    table.AddCell(text, rtlReading);
    dc->SelectFont(font);
}

void TimetablePage::save()
{
    savedFont_ = dc->GetFont();
    savedPen_ = dc->GetPen();
    savedBrush_ = dc->GetBrush();
}

void TimetablePage::restore()
{
    dc->SelectFont(savedFont_);
    dc->SelectPen(savedPen_);
    dc->SelectBrush(savedBrush_);
}

QString LocationNote(const VekSettings& settings, const VekLocation& location, bool hebrewNames)
{
    QString note;
    const QString clock = Translate(QStringLiteral("Vek"),
        settings.bDaylightSaving ? QStringLiteral("REPORT_DSC") : QStringLiteral("REPORT_NODSC"))
                              .trimmed();
    if (!clock.isEmpty())
        note += QStringLiteral(" - ") + clock;
    return note
        + QStringLiteral(" - %1 (%2)").arg(hebrewNames ? location.name_heb : location.name_eng).arg(location.candle_dif);
}
