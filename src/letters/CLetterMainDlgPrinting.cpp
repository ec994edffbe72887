// The letters window's printing: one page per ticked recipient, each with
// the letterhead, the recipient's heading, the body, the account statement,
// the signature and the footer.
#include "letters/CLetterMainDlg.h"

#include "app/CVelmo2App.h"
#include "app/IMainWindow.h"
#include "app/ProductTitle.h"
#include "core/LanguageDocument.h"
#include "core/PictureBlob.h"
#include "platform/CDC.h"
#include "platform/FormatC.h"
#include "settings/Velmo2Settings.h"
#include "ui/ApplyPageMargins.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/CReportTable.h"
#include "ui/CRichTextBox.h"
#include "ui/DocumentFaces.h"
#include "ui/ListHelpers.h"

#include <algorithm>
#include "core/SectionTexts.h"

namespace {

constexpr int kMostNamesListed = 20;
const QString kSmallFace = QStringLiteral("Tahoma");
const QString kLetterFace = QString::fromLatin1(kDavidFace);


// Lengths of the page in points, turned into the context's pixels.
struct Points {
    const CDC* dc;
    int x(double n) const { return int(dc->GetDeviceCaps(LOGPIXELSX) * n / 72); }
    int y(double n) const { return int(dc->GetDeviceCaps(LOGPIXELSY) * n / 72); }
};

QFont pageFont(const CDC* dc, const QString& face, double points, int weight)
{
    QFont font = dc->CreateFont(-Points {dc}.y(points), weight, false, false, false, face);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The synagogue's logo when letters print it and the main window holds one.
const QImage* letterLogo()
{
    CVelmo2App* app = AfxGetApp();
    IMainWindow* main = app && app->settings.Print_Logo_Letters ? app->mainWindow() : nullptr;
    if (!main || !main->receiptLogo() || main->receiptLogo()->isNull())
        return nullptr;
    return &*main->receiptLogo();
}

QString letterheadText()
{
    const Velmo2Settings& settings = AfxGetApp()->settings;
    QString text = settings.Receipt_Address;
    if (!settings.Receipt_Assoc.isEmpty())
        text += QStringLiteral("\n%1: %2")
                    .arg(Translate(QStringLiteral("Accounting"), QStringLiteral("ASSOC_NUMBER")),
                        settings.Receipt_Assoc);
    return text;
}

// The text flags of the two sides of a page: the leading side is the left in
// the English UI and the right in the Hebrew UI.
struct PageSides {
    explicit PageSides(bool rtl)
        : rtl(rtl), reading(rtl ? DT_RTLREADING : 0), leading((rtl ? DT_RIGHT : DT_LEFT) | reading | DT_NOPREFIX),
          trailing((rtl ? DT_LEFT : DT_RIGHT) | reading | DT_NOPREFIX)
    {
    }
    bool rtl;
    UINT reading;
    UINT leading;
    UINT trailing;
};

// The synagogue's title at the top of its room in 20 points, smaller (down
// to 12) where one line cannot hold it, wrapped between words where even
// that cannot; answers the bottom of its lines.
int drawLetterTitle(CDC* dc, const QRect& room, const PageSides& sides)
{
    const QString title = GetSynagogueTitle();
    auto width = [&](double points) {
        dc->SelectFont(pageFont(dc, kSmallFace, points, FW_BOLD));
        QRect measured(room.topLeft(), QSize(1, 1));
        dc->DrawText(title, measured, DT_CALCRECT | DT_NOPREFIX | sides.reading);
        return measured.width();
    };
    double points = 20;
    while (points > 12 && width(points) > room.width())
        --points;
    dc->SelectFont(pageFont(dc, kSmallFace, points, FW_BOLD));
    QRect lines(room.left(), room.top(), room.width(), 1);
    dc->DrawText(title, lines, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | sides.reading);
    dc->DrawText(title, QRect(room.left(), room.top(), room.width(), lines.height()), sides.leading | DT_WORDBREAK);
    return room.top() + lines.height();
}

// Date and blessing mark, the synagogue's title and address, the bar and the
// logo; answers the top of the bar. The title and the address keep to the
// room the date and the logo leave them, one under the other, and push the
// bar down when they need more than its place.
int drawLetterhead(CDC* dc, const QRect& R, const PageSides& sides)
{
    const Points pt {dc};
    const QFont small = pageFont(dc, kSmallFace, 10, FW_NORMAL);
    dc->SelectFont(small);
    const QString today = FormatDualDate(false, QChar(u'\n'), TodayCivilDate());
    QRect measured(R.topLeft(), QSize(1, 1));
    dc->DrawText(today, measured, DT_CALCRECT | DT_NOPREFIX | sides.reading);
    const int dateWidth = measured.width();
    dc->DrawText(today, R, sides.trailing | DT_TOP);
    dc->DrawText(
        Translate(QStringLiteral("Global"), QStringLiteral("BASAD")), R, sides.leading | DT_TOP | DT_SINGLELINE);
    const QImage* logo = letterLogo();
    const int corner = dateWidth + (logo ? pt.x(12 + 60) : 0) + pt.x(6);
    const QRect room = sides.rtl ? R.adjusted(corner, pt.y(12), 0, 0) : R.adjusted(0, pt.y(12), -corner, 0);
    const int titleBottom = drawLetterTitle(dc, room, sides);
    dc->SelectFont(small);
    const QString address = letterheadText();
    QRect lines(room.left(), titleBottom, room.width(), 1);
    dc->DrawText(address, lines, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | sides.reading);
    const int addressBottom = address.isEmpty() ? titleBottom : titleBottom + lines.height();
    dc->DrawText(address, QRect(room.left(), titleBottom, room.width(), lines.height()), sides.leading | DT_WORDBREAK);
    const int barTop = std::max(R.top() + pt.y(54), addressBottom + pt.y(3));
    dc->FillSolidRect(QRect(R.left(), barTop, R.width(), pt.y(5)), RGB(0, 0, 0));
    if (logo) {
        const QSize fitted = FitSizeKeepAspect(logo->width(), logo->height(), 60, 52);
        const QSize size(pt.x(fitted.width()), pt.y(fitted.height()));
        const int x = sides.rtl ? R.left() + pt.x(12) + dateWidth : R.right() - pt.x(12) - size.width() - dateWidth;
        DrawImageAt(*logo, *dc, x + (pt.x(60) - size.width()) / 2, R.top() + (pt.y(52) - size.height()) / 2,
            size.width(), size.height());
    }
    return barTop;
}

// The signature in its band: from the band's top at the leading side, or
// centred between the band's top and bandBottom on the side it names.
void drawSignature(CDC* dc, const QRect& band, int bandBottom, const PageSides& sides)
{
    const Velmo2Settings& settings = AfxGetApp()->settings;
    const int align = settings.Letter_Signature_Align;
    if (align == (sides.rtl ? 2 : 0)) {
        dc->DrawText(settings.Letter_Signature, band, sides.leading | DT_EXPANDTABS);
        return;
    }
    if (align < 0 || align > 2)
        return;
    QRect size(band.left(), band.top(), band.width(), 1);
    dc->DrawText(settings.Letter_Signature, size, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX | sides.reading);
    const int top = band.top() + (bandBottom - band.top()) / 2 - size.height() / 2;
    const UINT side = align == 1 ? DT_CENTER : align == 2 ? DT_RIGHT : DT_LEFT;
    dc->DrawText(settings.Letter_Signature, QRect(band.left(), top, band.width(), size.height()),
        side | sides.reading | DT_EXPANDTABS | DT_NOPREFIX);
}

// A bar, the product caption in the middle and the page number at the trailing side.
void drawFooter(CDC* dc, const QRect& R, int number, int count, const PageSides& sides)
{
    const Points pt {dc};
    dc->FillSolidRect(QRect(R.left(), R.bottom() - pt.y(30), R.width(), pt.y(5)), RGB(0, 0, 0));
    dc->SelectFont(pageFont(dc, kSmallFace, 10, FW_NORMAL));
    dc->DrawText(GetProductCaption(), R, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | sides.reading);
    const QString format = TranslateFormat(
        QStringLiteral("PrintPreview"), QStringLiteral("PAGE_OF_PAGE"), QStringLiteral("Page %u of %u"));
    dc->DrawText(FormatC(format.toUtf8().constData(), unsigned(number), unsigned(count)), R,
        sides.trailing | DT_BOTTOM | DT_SINGLELINE);
}

} // namespace

void CLetterMainDlg::CreatePreview()
{
    if (preview_)
        return;
    preview_ = std::make_unique<CPrintPreviewDlg>(this);
    preview_->SetProgramTexts(isRightToLeft());
}

// "Dues - Levi Moshe" for one recipient, "Dues - 40 letters" for several:
// each print of a letter offers a file of its own. The subject's fields are
// filled as the one recipient's page fills them; for several, no one value
// stands for all, and a file named "Dues [4]" looks like a fault. A field
// left empty takes its joining word and dashes along ("Dues of - 3 letters").
QString CLetterMainDlg::printedDocumentName()
{
    QString letter = recipients_.size() == 1 ? subjectOf(database_, 0) : WithoutPlaceholders(runSubject_);
    letter = letter.trimmed();
    if (letter.isEmpty())
        letter = Translate(QStringLiteral("Reports"), QStringLiteral("PRINTED_UNTITLED_LETTER"));
    if (recipients_.empty())
        return letter;
    if (recipients_.size() == 1) {
        const QString format
            = TranslateFormat(QStringLiteral("Reports"), QStringLiteral("PRINTED_LETTER"), QStringLiteral("%s - %s"));
        return FormatC(format.toUtf8().constData(), letter.toUtf8().constData(),
            recipients_.front().displayName.toUtf8().constData());
    }
    const QString format
        = TranslateFormat(QStringLiteral("Reports"), QStringLiteral("PRINTED_LETTERS"), QStringLiteral("%s - %d letters"));
    return FormatC(format.toUtf8().constData(), letter.toUtf8().constData(), int(recipients_.size()));
}

void CLetterMainDlg::OnPrint()
{
    if (statementPeriodRefused())
        return;
    CreatePreview();
    CollectRecipients();
    preview_->SetDocumentName(printedDocumentName());
    preview_->DoModal();
}

void CLetterMainDlg::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    const ReportSettings& margins = AfxGetApp()->settings.DefaultReportSettings;
    ApplyPageMargins(dc, info->m_rectDraw, margins.PageMarginLeft, margins.PageMarginTop, margins.PageMarginRight,
        margins.PageMarginBottom);
    CollectRecipients();
    personalised_ = !recipients_.empty() && (subjectHasPlaceholders_ || bodyHasPlaceholders_ || statement_.HasReport);
    const int pages = std::max<int>(1, int(recipients_.size()));
    info->SetMaxPage(UINT(pages));
    hiddenEditor_.reset();
    if (personalised_) {
        hiddenEditor_ = std::make_unique<CRichTextBox>(this);
        hiddenEditor_->hide();
        hiddenEditor_->setLayoutDirection(editor()->layoutDirection());
        hiddenEditor_->document()->setDefaultFont(editor()->document()->defaultFont());
        hiddenEditor_->document()->setDefaultTextOption(editor()->document()->defaultTextOption());
    }
    // The user hears once, as the preview opens, which letters will be cut.
    if (info->m_bPreview)
        checkPagesFit(dc, info->m_rectDraw, pages);
}

bool CLetterMainDlg::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    const ReportSettings& margins = AfxGetApp()->settings.DefaultReportSettings;
    ApplyPageMargins(dc, info->m_rectDraw, margins.PageMarginLeft, margins.PageMarginTop, margins.PageMarginRight,
        margins.PageMarginBottom);
    return drawLetterPage(dc, info->m_rectDraw, int(info->m_nCurPage), int(info->GetMaxPage()));
}

void CLetterMainDlg::OnEndPrinting() { hiddenEditor_.reset(); }

void CLetterMainDlg::checkPagesFit(CDC* dc, const QRect& page, int count)
{
    cutLetters_.clear();
    for (int number = 1; number <= count; ++number) {
        if (drawLetterPage(dc, page, number, count))
            continue;
        const LetterRecipient* who
            = number <= int(recipients_.size()) ? &recipients_[std::size_t(number - 1)] : nullptr;
        cutLetters_ << (who ? JoinNameParts({who->lastName, who->firstName}) : lettersText("SIR_MADAM"));
    }
    if (cutLetters_.isEmpty())
        return;
    QStringList names = cutLetters_.mid(0, kMostNamesListed);
    if (cutLetters_.size() > kMostNamesListed)
        names << QStringLiteral("...");
    CMessageBoxDlg(this).Show(
        lettersText("LETTERS_CUT") + QStringLiteral("\n\n") + names.join(u'\n'), QString(), CMessageBoxDlg::Ok);
}

QString CLetterMainDlg::pageHeading(int page)
{
    const QString subject = personalised_ ? subjectOf(database_, page - 1) : runSubject_;
    const QString subjectWord = lettersText("LETTER_SUBJECT");
    if (page > int(recipients_.size()))
        return QStringLiteral("%1 %2,\n\n\t\t%3: %4\n\n")
            .arg(lettersText("DEAR"), lettersText("SIR_MADAM"), subjectWord, subject);
    const LetterRecipient& r = recipients_[std::size_t(page - 1)];
    QString address;
    if (!r.address.isEmpty())
        address += u'\n' + r.address;
    if (!r.city.isEmpty())
        address += u'\n' + r.city;
    // An address block, not a greeting: the letter's own text greets ("Dear [2]").
    return QStringLiteral("%1\n%2 %3%4\n\n\n\t\t%5: %6\n\n")
        .arg(lettersText("ADDRESSED_TO"), r.lastName, r.firstName, address, subjectWord, subject);
}

CRichTextBox* CLetterMainDlg::bodyForPage(int page)
{
    if (!personalised_ || !hiddenEditor_)
        return editor();
    QString body = runBody_;
    ReplacePlaceholders(page - 1, body, PlaceholderTarget::Rtf);
    if (!hiddenEditor_->SetRtf(body))
        hiddenEditor_->setPlainText(body);
    return hiddenEditor_.get();
}

bool CLetterMainDlg::drawLetterPage(CDC* dc, const QRect& R, int number, int count)
{
    const bool rtl = isRightToLeft();
    const PageSides sides(rtl);
    const Points pt {dc};
    dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    const int barTop = drawLetterhead(dc, R, sides);

    // The text area: the heading, the body and the statement; the signature at its foot.
    dc->SelectFont(pageFont(dc, kLetterFace, 14, FW_NORMAL));
    const int left = R.left() + pt.x(25);
    const int width = R.right() - pt.x(25) - left;
    const int B = R.bottom() - pt.y(34);
    int top = barTop + pt.y(5) + pt.y(16);
    const QString heading = pageHeading(number);
    QRect headingRect(left, top, width, 1);
    dc->DrawText(heading, headingRect, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | sides.reading);
    dc->DrawText(heading, QRect(left, top, width, headingRect.height()), sides.leading | DT_WORDBREAK | DT_EXPANDTABS);
    top += headingRect.height();

    CRichTextBox* body = bodyForPage(number);
    int bodyBottom = top;
    const int next = body->DrawToDC(dc, QRect(left, top, width, B - top), 0, &bodyBottom);
    bool fitted = next >= body->TextLength();
    top = bodyBottom + pt.y(40);

    const QString signature = AfxGetApp()->settings.Letter_Signature;
    const int signatureTop = B - pt.y(150);
    if (statement_.HasReport && number <= int(recipients_.size())) {
        CReportTable table;
        table.Begin(dc, rtl, rtl ? left + width : left, top, 0, width);
        const int limit = signature.isEmpty() ? B : signatureTop;
        fitted = PrintStatement(recipients_[std::size_t(number - 1)], table, dc, limit) && fitted;
    }
    if (!signature.isEmpty())
        drawSignature(dc, QRect(left, signatureTop, width, B - signatureTop), R.bottom() - pt.y(30), sides);
    drawFooter(dc, R, number, count, sides);
    dc->RestoreDC(-1);
    return fitted;
}
