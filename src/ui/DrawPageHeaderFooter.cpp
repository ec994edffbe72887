#include "ui/DrawPageHeaderFooter.h"

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "core/PictureBlob.h"
#include "app/ProductTitle.h"
#include "settings/Velmo2Settings.h"
#include "platform/CDC.h"
#include "ui/CPrintInfo.h"
#include "app/IMainWindow.h"
#include "ui/ListHelpers.h"

#include <algorithm>

namespace {

const QString kFontFace = QStringLiteral("Tahoma");

// The synagogue's logo when reports print it and the main window holds one.
const QImage* reportLogo()
{
    CVelmo2App* app = AfxGetApp();
    if (!app || !app->settings.Print_Logo_Reports)
        return nullptr;
    IMainWindow* main = app->mainWindow();
    if (!main || !main->receiptLogo() || main->receiptLogo()->isNull())
        return nullptr;
    return &*main->receiptLogo();
}

struct FrameFonts {
    QFont big, bold, normal;
};

FrameFonts frameFonts(const CDC* dc)
{
    const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    FrameFonts fonts {dc->CreateFont(-int(dpiY * 20 / 72), FW_BOLD, false, false, false, kFontFace),
        dc->CreateFont(-int(dpiY * 10 / 72), FW_BOLD, false, false, false, kFontFace),
        dc->CreateFont(-int(dpiY * 10 / 72), FW_NORMAL, false, false, false, kFontFace)};
    for (QFont* font : {&fonts.big, &fonts.bold, &fonts.normal})
        font->setStyleStrategy(QFont::PreferAntialias);
    return fonts;
}

QString todayText() { return FormatDualDate(false, QChar(u'\n'), TodayCivilDate()); }

QString blessingMark() { return Translate(QStringLiteral("Global"), QStringLiteral("BASAD")); }

// Where the frame's parts go on a page: the titles in the room the corners
// leave them, so that a long synagogue name or report title wraps there
// instead of printing over the date, the blessing mark or the logo.
struct FrameLayout {
    int dateWidth = 0;
    QFont synagogueFont;
    QRect synagogue; // its title, at the top
    int synagogueExtra = 0; // the height of its lines past the first
    QRect title; // the report's title, its top
    QRect body;
};

int textHeight(CDC* dc, const QFont& font, const QString& text, int width, UINT reading)
{
    dc->SelectFont(font);
    QRect measured(0, 0, std::max(width, 1), 1);
    return dc->DrawText(text, measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | reading);
}

int textWidth(CDC* dc, const QFont& font, const QString& text, UINT reading)
{
    dc->SelectFont(font);
    QRect measured(0, 0, 1, 1);
    dc->DrawText(text, measured, DT_CALCRECT | DT_NOPREFIX | reading);
    return measured.width();
}

// The synagogue's title in 20 points, or as much smaller (down to 12) as
// keeps it on one line in its room; longer still, it wraps.
QFont synagogueFont(CDC* dc, const QFont& big, int room, UINT reading)
{
    constexpr double kLargest = 20;
    constexpr double kSmallest = 12;
    QFont font = big;
    const int width = textWidth(dc, big, GetSynagogueTitle(), reading);
    if (width <= room || big.pixelSize() <= 0)
        return font;
    const int smallest = int(big.pixelSize() * kSmallest / kLargest);
    for (int size = std::max(smallest, big.pixelSize() * room / std::max(width, 1));; --size) {
        font.setPixelSize(size);
        if (size <= smallest || textWidth(dc, font, GetSynagogueTitle(), reading) <= room)
            return font;
    }
}

// Where the report's title goes: under the synagogue's, between the
// corners; a title too wide for that room takes the page's width below the
// corners' texts (the date's two lines, the logo), and wraps only when wider
// than the page.
QRect reportTitleRect(CDC* dc, const QRect& page, const QRect& room, int top, const QString& title,
    const FrameFonts& fonts, UINT reading)
{
    auto ptY = [dc](double n) { return int(dc->GetDeviceCaps(LOGPIXELSY) * n / 72); };
    if (title.isEmpty() || textWidth(dc, fonts.bold, title, reading) <= room.width())
        return QRect(room.left(), top, room.width(), 0);
    int corners = page.top() + ptY(10) + textHeight(dc, fonts.normal, todayText(), page.width(), reading);
    if (reportLogo())
        corners = std::max(corners, page.top() + ptY(10 - 12 + 50));
    return QRect(page.left(), std::max(top, corners + ptY(2)), page.width(), 0);
}

FrameLayout frameLayout(CDC* dc, const QRect& page, const QString& title, bool footer, const FrameFonts& fonts)
{
    const UINT reading = LanguageDocument::rightToLeft ? DT_RTLREADING : 0;
    auto ptX = [dc](double n) { return int(dc->GetDeviceCaps(LOGPIXELSX) * n / 72); };
    auto ptY = [dc](double n) { return int(dc->GetDeviceCaps(LOGPIXELSY) * n / 72); };
    FrameLayout frame;
    frame.dateWidth = textWidth(dc, fonts.normal, todayText(), reading);
    const int logo = reportLogo() ? ptX(12 + 60) : 0;
    const int side = std::max(frame.dateWidth + logo, textWidth(dc, fonts.normal, blessingMark(), reading)) + ptX(6);
    const QRect room = page.adjusted(side, 0, -side, 0);
    frame.synagogue = room;
    frame.synagogueFont = synagogueFont(dc, fonts.big, room.width(), reading);
    frame.synagogueExtra = std::max(0,
        textHeight(dc, frame.synagogueFont, GetSynagogueTitle(), room.width(), reading)
            - textHeight(dc, frame.synagogueFont, QStringLiteral("A"), room.width(), reading));
    frame.title = reportTitleRect(
        dc, page, room, page.top() + ptY(10) + ptY(20) + frame.synagogueExtra, title, fonts, reading);
    // A title of two lines takes 10 points more, and so every further line.
    const int line = textHeight(dc, fonts.bold, QStringLiteral("A"), frame.title.width(), reading);
    const int lines = title.isEmpty()
        ? 1
        : std::max(1, textHeight(dc, fonts.bold, title, frame.title.width(), reading) / std::max(line, 1));
    frame.body = page;
    frame.body.setTop(frame.title.top() + ptY(20 + 10 * (lines - 1)));
    if (footer)
        frame.body.setBottom(page.bottom() - ptY(20));
    return frame;
}

} // namespace

QRect PageFrameBody(CDC* dc, const QRect& page, const QString& title, bool footer)
{
    if (!dc)
        return page;
    const QFont previous = dc->GetFont();
    const QRect body = frameLayout(dc, page, title, footer, frameFonts(dc)).body;
    dc->SelectFont(previous);
    return body;
}

void DrawPageHeaderFooter(CDC* dc, QRect* rect, const QString& title, bool footer, const CPrintInfo* info)
{
    if (!dc || !rect || !info)
        return;
    QRect& r = *rect;
    const bool rtl = LanguageDocument::rightToLeft != 0;
    const UINT reading = rtl ? DT_RTLREADING : 0;
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    auto ptY = [dpiY](double n) { return int(dpiY * n / 72); };
    auto ptX = [dpiX](double n) { return int(dpiX * n / 72); };
    const QFont previous = dc->GetFont();
    // The texts leave what is under them: an opaque title box would paint
    // over the lower part of the logo beside it.
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const FrameFonts fonts = frameFonts(dc);
    const FrameLayout frame = frameLayout(dc, r, title, footer, fonts);

    // 1. The synagogue's title, centred at the top between the corners.
    dc->SelectFont(frame.synagogueFont);
    dc->DrawText(GetSynagogueTitle(), frame.synagogue, DT_CENTER | DT_TOP | DT_WORDBREAK | DT_NOPREFIX | reading);
    r.setTop(r.top() + ptY(10));

    // 2. Today's date in the trailing corner, the blessing mark in the leading one.
    dc->SelectFont(fonts.normal);
    const QString date = todayText();
    if (rtl) {
        dc->DrawText(date, QRect(r), DT_LEFT | DT_TOP | DT_NOPREFIX | DT_RTLREADING);
        dc->DrawText(blessingMark(), QRect(r), DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_RTLREADING);
    } else {
        dc->DrawText(date, QRect(r), DT_RIGHT | DT_TOP | DT_NOPREFIX);
        dc->DrawText(blessingMark(), QRect(r), DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }

    // 3. The logo beside the date: its pixels taken as points, fitted into 60 x 50 points.
    if (const QImage* logo = reportLogo()) {
        const QSize fitted = FitSizeKeepAspect(logo->width(), logo->height(), 60, 50);
        const QSize box(ptX(60), ptY(50));
        const QSize size(ptX(fitted.width()), ptY(fitted.height()));
        const int boxLeft
            = rtl ? r.left() + ptX(12) + frame.dateWidth : r.right() + 1 - ptX(12) - size.width() - frame.dateWidth;
        const int boxTop = r.top() - ptY(12);
        DrawImageAt(*logo, *dc, boxLeft + (box.width() - size.width()) / 2, boxTop + (box.height() - size.height()) / 2,
            size.width(), size.height());
    }

    // 4. The report's title, below the synagogue's lines.
    dc->SelectFont(fonts.bold);
    dc->DrawText(title, QRect(frame.title.left(), frame.title.top(), frame.title.width(), frame.body.top() - frame.title.top()),
        DT_CENTER | DT_TOP | DT_WORDBREAK | DT_NOPREFIX | reading);

    // 5. The footer: product caption in the middle, page number at the trailing side.
    if (footer) {
        dc->SelectFont(fonts.normal);
        dc->DrawText(GetProductCaption(), QRect(r), DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | reading);
        const QString format = TranslateFormat(
            QStringLiteral("PrintPreview"), QStringLiteral("PAGE_OF_PAGE"), QStringLiteral("Page %u of %u"));
        const QString page = QString::asprintf(format.toUtf8().constData(), info->m_nCurPage, info->GetMaxPage());
        dc->DrawText(page, QRect(r), (rtl ? DT_LEFT : DT_RIGHT) | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | reading);
    }
    r = frame.body;
    dc->SelectFont(previous);
    dc->SetBkMode(previousMode);
}
