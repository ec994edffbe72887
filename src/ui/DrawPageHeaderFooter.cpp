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

int pointsY(CDC* dc, double n) { return int(dc->GetDeviceCaps(LOGPIXELSY) * n / 72); }

// The frame's steps down the page, shared by the drawing and the measuring.
int belowDate(CDC* dc, int top) { return top + pointsY(dc, 10); }
int belowLogo(CDC* dc, int top) { return top + pointsY(dc, 20); }
int belowTitle(CDC* dc, int top, const QString& title) { return top + pointsY(dc, titleRoomPoints(title)); }

} // namespace

QRect PageFrameBody(CDC* dc, const QRect& page, const QString& title, bool footer)
{
    QRect body = page;
    if (!dc)
        return body;
    body.setTop(belowTitle(dc, belowLogo(dc, belowDate(dc, body.top())), title));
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
    const UINT reading = rtl ? DT_RTLREADING : 0;
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    auto ptY = [dpiY](double n) { return int(dpiY * n / 72); };
    auto ptX = [dpiX](double n) { return int(dpiX * n / 72); };

    QFont big = dc->CreateFont(-ptY(20), FW_BOLD, false, false, false, kFontFace);
    QFont bold = dc->CreateFont(-ptY(10), FW_BOLD, false, false, false, kFontFace);
    QFont normal = dc->CreateFont(-ptY(10), FW_NORMAL, false, false, false, kFontFace);
    for (QFont* font : {&big, &bold, &normal})
        font->setStyleStrategy(QFont::PreferAntialias);
    const QFont previous = dc->SelectFont(big);
    // The texts leave what is under them: an opaque title box would paint
    // over the lower part of the logo beside it.
    const int previousMode = dc->SetBkMode(TRANSPARENT);

    // 1. The synagogue's title, one line centred at the top.
    dc->DrawText(GetSynagogueTitle(), QRect(r), DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | reading);
    r.setTop(belowDate(dc, r.top()));

    // 2. Today's date in the trailing corner, the blessing mark in the leading one.
    dc->SelectFont(normal);
    const QString date = FormatDualDate(false, QChar(u'\n'), TodayCivilDate());
    QRect measured(r.topLeft(), QSize(1, 1));
    dc->DrawText(date, measured, DT_CALCRECT | DT_NOPREFIX | reading);
    const int dateWidth = measured.width();
    if (rtl) {
        dc->DrawText(date, QRect(r), DT_LEFT | DT_TOP | DT_NOPREFIX | DT_RTLREADING);
        dc->DrawText(Translate(QStringLiteral("Global"), QStringLiteral("BASAD")), QRect(r),
            DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_RTLREADING);
    } else {
        dc->DrawText(date, QRect(r), DT_RIGHT | DT_TOP | DT_NOPREFIX);
        dc->DrawText(Translate(QStringLiteral("Global"), QStringLiteral("BASAD")), QRect(r),
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }

    // 3. The logo beside the date: its pixels taken as points, fitted into 60 x 50 points.
    if (const QImage* logo = reportLogo()) {
        const QSize fitted = FitSizeKeepAspect(logo->width(), logo->height(), 60, 50);
        const QSize box(ptX(60), ptY(50));
        const QSize size(ptX(fitted.width()), ptY(fitted.height()));
        const int boxLeft = rtl ? r.left() + ptX(12) + dateWidth : r.right() + 1 - ptX(12) - size.width() - dateWidth;
        const int boxTop = r.top() - ptY(12);
        DrawImageAt(*logo, *dc, boxLeft + (box.width() - size.width()) / 2, boxTop + (box.height() - size.height()) / 2,
            size.width(), size.height());
    }

    // 4. The report's title; every further line of it takes more room.
    r.setTop(belowLogo(dc, r.top()));
    dc->SelectFont(bold);
    dc->DrawText(title, QRect(r), DT_CENTER | DT_TOP | DT_NOPREFIX | reading);
    r.setTop(belowTitle(dc, r.top(), title));

    // 5. The footer: product caption in the middle, page number at the trailing side.
    if (footer) {
        dc->SelectFont(normal);
        dc->DrawText(GetProductCaption(), QRect(r), DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | reading);
        const QString format = TranslateFormat(
            QStringLiteral("PrintPreview"), QStringLiteral("PAGE_OF_PAGE"), QStringLiteral("Page %u of %u"));
        const QString page = QString::asprintf(format.toUtf8().constData(), info->m_nCurPage, info->GetMaxPage());
        dc->DrawText(page, QRect(r), (rtl ? DT_LEFT : DT_RIGHT) | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | reading);
        r.setBottom(r.bottom() - pointsY(dc, kFooterPoints));
    }
    dc->SetBkMode(previousMode);
    dc->SelectFont(previous);
}
