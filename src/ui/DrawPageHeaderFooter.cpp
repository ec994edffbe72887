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

// Below the title's top: 20 points, and 10 more for each further line.
double titleRoomPoints(const QString& title) { return 20 + 10 * title.count(u'\n'); }

constexpr double kFooterPoints = 20;

int pointsX(CDC* dc, double n) { return int(dc->GetDeviceCaps(LOGPIXELSX) * n / 72); }
int pointsY(CDC* dc, double n) { return int(dc->GetDeviceCaps(LOGPIXELSY) * n / 72); }

// The frame's steps down the page, shared by the drawing and the measuring.
int belowDate(CDC* dc, int top) { return top + pointsY(dc, 10); }
int belowLogo(CDC* dc, int top) { return top + pointsY(dc, 20); }
int belowTitle(CDC* dc, int top, const QString& title) { return top + pointsY(dc, titleRoomPoints(title)); }

UINT readingOrder() { return LanguageDocument::rightToLeft != 0 ? UINT(DT_RTLREADING) : 0u; }

struct FrameFonts {
    explicit FrameFonts(CDC* dc)
        : big(dc->CreateFont(-pointsY(dc, 20), FW_BOLD, false, false, false, kFontFace)),
          bold(dc->CreateFont(-pointsY(dc, 10), FW_BOLD, false, false, false, kFontFace)),
          normal(dc->CreateFont(-pointsY(dc, 10), FW_NORMAL, false, false, false, kFontFace))
    {
        for (QFont* font : {&big, &bold, &normal})
            font->setStyleStrategy(QFont::PreferAntialias);
    }
    QFont big, bold, normal;
};

QString todayText() { return FormatDualDate(false, QChar(u'\n'), TodayCivilDate()); }
QString blessingText() { return Translate(QStringLiteral("Global"), QStringLiteral("BASAD")); }

QSize textSize(CDC* dc, const QFont& font, const QString& text)
{
    const QFont previous = dc->SelectFont(font);
    QRect measured(0, 0, 1, 1);
    dc->DrawText(text, measured, DT_CALCRECT | DT_NOPREFIX | readingOrder());
    dc->SelectFont(previous);
    return text.isEmpty() ? QSize() : measured.size();
}

// The logo as it prints: its pixels taken as points, fitted into 60 x 50 points.
QSize logoSize(CDC* dc, const QImage& logo)
{
    const QSize fitted = FitSizeKeepAspect(logo.width(), logo.height(), 60, 50);
    return QSize(pointsX(dc, fitted.width()), pointsY(dc, fitted.height()));
}

// The logo stands centred in a box of 60 x 50 points beside the date at r's top.
QRect logoRect(CDC* dc, const QRect& r, const QSize& size, int dateWidth)
{
    const bool rtl = LanguageDocument::rightToLeft != 0;
    const QSize box(pointsX(dc, 60), pointsY(dc, 50));
    const int boxLeft
        = rtl ? r.left() + pointsX(dc, 12) + dateWidth : r.right() + 1 - pointsX(dc, 12) - size.width() - dateWidth;
    const int boxTop = r.top() - pointsY(dc, 12);
    return QRect(QPoint(boxLeft + (box.width() - size.width()) / 2, boxTop + (box.height() - size.height()) / 2), size);
}

// Where the report's title starts, r's top being the date's: on the logo's
// line, or under the date, the logo and the blessing mark when the title is
// too wide to pass between them.
int titleTop(CDC* dc, const QRect& r, const QString& title, const FrameFonts& fonts)
{
    const QSize date = textSize(dc, fonts.normal, todayText());
    const QImage* logo = reportLogo();
    const QRect logoBox = logo ? logoRect(dc, r, logoSize(dc, *logo), date.width()) : QRect();
    // How far the date and the logo beside it reach in from the trailing edge.
    int trailing = date.width();
    if (logo)
        trailing = std::max(trailing,
            LanguageDocument::rightToLeft != 0 ? logoBox.right() + 1 - r.left() : r.right() + 1 - logoBox.left());
    const int side = std::max(trailing, textSize(dc, fonts.normal, blessingText()).width()) + pointsX(dc, 6);
    const int onLogoLine = belowLogo(dc, r.top());
    if (textSize(dc, fonts.bold, title).width() <= r.width() - 2 * side)
        return onLogoLine;
    const int cornersBottom = std::max(r.top() + date.height(), logo ? logoBox.bottom() + 1 : r.top());
    return std::max(onLogoLine, cornersBottom + pointsY(dc, 2));
}

} // namespace

QRect PageFrameBody(CDC* dc, const QRect& page, const QString& title, bool footer)
{
    QRect body = page;
    if (!dc)
        return body;
    body.setTop(belowDate(dc, body.top()));
    body.setTop(belowTitle(dc, titleTop(dc, body, title, FrameFonts(dc)), title));
    if (footer)
        body.setBottom(body.bottom() - pointsY(dc, kFooterPoints));
    return body;
}

void DrawPageHeaderFooter(CDC* dc, QRect* rect, const QString& title, bool footer, const CPrintInfo* info)
{
    if (!dc || !rect || !info)
        return;
    QRect& r = *rect;
    const bool rtl = LanguageDocument::rightToLeft != 0;
    const UINT reading = readingOrder();
    const FrameFonts fonts(dc);
    const QFont previous = dc->SelectFont(fonts.big);
    // The texts leave what is under them: an opaque title box would paint
    // over the lower part of the logo beside it.
    const int previousMode = dc->SetBkMode(TRANSPARENT);

    // 1. The synagogue's title, one line centred at the top.
    dc->DrawText(GetSynagogueTitle(), QRect(r), DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | reading);
    r.setTop(belowDate(dc, r.top()));

    // 2. Today's date in the trailing corner, the blessing mark in the leading one.
    dc->SelectFont(fonts.normal);
    const UINT trailing = rtl ? DT_LEFT : DT_RIGHT;
    const UINT leading = rtl ? DT_RIGHT : DT_LEFT;
    dc->DrawText(todayText(), QRect(r), trailing | DT_TOP | DT_NOPREFIX | reading);
    dc->DrawText(blessingText(), QRect(r), leading | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | reading);

    // 3. The logo beside the date.
    if (const QImage* logo = reportLogo()) {
        const QRect at = logoRect(dc, r, logoSize(dc, *logo), textSize(dc, fonts.normal, todayText()).width());
        DrawImageAt(*logo, *dc, at.left(), at.top(), at.width(), at.height());
    }

    // 4. The report's title; every further line of it takes more room.
    r.setTop(titleTop(dc, r, title, fonts));
    dc->SelectFont(fonts.bold);
    dc->DrawText(title, QRect(r), DT_CENTER | DT_TOP | DT_NOPREFIX | reading);
    r.setTop(belowTitle(dc, r.top(), title));

    // 5. The footer: product caption in the middle, page number at the trailing side.
    if (footer) {
        dc->SelectFont(fonts.normal);
        dc->DrawText(GetProductCaption(), QRect(r), DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | reading);
        const QString format = TranslateFormat(
            QStringLiteral("PrintPreview"), QStringLiteral("PAGE_OF_PAGE"), QStringLiteral("Page %u of %u"));
        const QString page = QString::asprintf(format.toUtf8().constData(), info->m_nCurPage, info->GetMaxPage());
        dc->DrawText(page, QRect(r), trailing | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | reading);
        r.setBottom(r.bottom() - pointsY(dc, kFooterPoints));
    }
    dc->SetBkMode(previousMode);
    dc->SelectFont(previous);
}
