/*
 * Turns lengths in points into device pixels and fonts for the page's context and draws lines of
 * text there. A page calls save before selecting its own font, pen or brush and restore
 * afterwards, which puts back what the latest save took.
 */
#include "calendar_window/TimetablePage.h"

#include "calendar/VekLocation.h"
#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "settings/Velmo2Settings.h"
#include "ui/DrawTextWhole.h"

#include <algorithm>

// Fractions of a pixel are dropped: at 600 dots per inch, 9 points give 600 * 9 / 72 = 75.
int TimetablePage::px(double points) const { return int(dc->GetDeviceCaps(LOGPIXELSX) * points / 72); }
int TimetablePage::py(double points) const { return int(dc->GetDeviceCaps(LOGPIXELSY) * points / 72); }

QFont TimetablePage::font(double points, bool bold) const { return fontOfHeight(py(points), bold); }

QFont TimetablePage::fontOfHeight(int pixels, bool bold) const
{
    // A size that came out as 0 pixels is raised to 1, since GDI reads a height of 0 as a default
    // size.
    QFont f = dc->CreateFont(-std::max(1, pixels), bold ? FW_BOLD : FW_NORMAL, false, false, false,
        QStringLiteral("Tahoma"));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void TimetablePage::drawLine(const QString& text, const QRect& r, unsigned format) const
{
    // DT_NOPREFIX prints an ampersand as it stands instead of underlining the next letter.
    DrawTextWhole(*dc, text, r, format | DT_NOPREFIX);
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
