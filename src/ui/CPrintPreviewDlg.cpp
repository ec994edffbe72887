/*
 * Runs the preview window and the print run started from it, and carries messages between the page
 * display and the owner of the pages. beginShow sets captions, layout and the first page for both
 * the modal and the modeless showing; after that the display's stateChanged signal keeps the
 * toolbar up to date. A print run counts the remaining pages, has the owner prepare a second
 * record of its own, asks for the printer and sends the pages one by one in printPages. The
 * preview's record stays untouched by the run and is ended separately afterwards. Messages to the
 * owner are synchronous, so records and contexts on the stack may be passed by address.
 */
#include "ui/CPrintPreviewDlg.h"

#include "ui/CMessageBoxDlg.h"
#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "platform/CDC.h"
#include "platform/CWaitCursor.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreview.h"
#include "ui/PdfPrintFile.h"
#include "ui/PrintJobName.h"
#include "ui/PrintProgress.h"
#include "ui/PrinterDefaults.h"

#include <QResizeEvent>
#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QResizeEvent>
#include <QPrintDialog>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// The values index the built-in texts as well as the lists given to SetTexts. A new entry needs
// the same place in builtInTexts and in the keys of SetProgramTexts.
enum Text {
    Title,
    Print,
    NextPage,
    PrevPage,
    OnePage,
    TwoPages,
    ZoomIn,
    ZoomOut,
    Close,
    PagesDesc,
    Landscape,
    TextCount
};

const QStringList& builtInTexts()
{
    static const QStringList texts = {
        QStringLiteral("Print Preview"),
        QStringLiteral("&Print..."),
        QStringLiteral("&Next Page"),
        QStringLiteral("Pre&v Page"),
        QStringLiteral("&One Page"),
        QStringLiteral("&Two Pages"),
        QStringLiteral("Zoom &In"),
        QStringLiteral("Zoom &Out"),
        QStringLiteral("&Close"),
        QStringLiteral("Page %u\nPages %u-%u\n"),
        QStringLiteral("L&andscape"),
    };
    return texts;
}

constexpr DWORD WS_EX_LAYOUTRTL = 0x00400000;
constexpr int kButtonWidth = 66;
constexpr int kButtonHeight = 22;
constexpr int kButtonStep = 68;
constexpr int kLandscapeWidth = 116;
// The order is that of buttons_: beginShow lists the captions in the same order, and updateToolbar
// addresses the buttons by their index.
constexpr int kToolbarIds[] = {CPrintPreviewDlg::ID_PRINT, CPrintPreviewDlg::ID_NEXT_PAGE,
    CPrintPreviewDlg::ID_PREV_PAGE, CPrintPreviewDlg::ID_ONE_TWO_PAGES, CPrintPreviewDlg::ID_ZOOM_IN,
    CPrintPreviewDlg::ID_ZOOM_OUT, CPrintPreviewDlg::ID_CLOSE};

} // namespace

// Answers waiting to stand in for the print dialog, shared by all previews. askForPrinter takes
// the first one on each run and opens the real dialog when none is left.
std::deque<CPrintPreviewDlg::PrintDialogAnswer>& CPrintPreviewDlg::printAnswers()
{
    static std::deque<PrintDialogAnswer> answers;
    return answers;
}

// The file name last offered for printing. It is set even when a queued answer replaces the
// dialog.
QString& CPrintPreviewDlg::lastOffered()
{
    static QString file;
    return file;
}

void CPrintPreviewDlg::answerNextPrintDialog(const PrintDialogAnswer& answer) { printAnswers().push_back(answer); }

CPrintPreviewDlg::CPrintPreviewDlg(QObject* owner, QWidget* parent)
    : Dialog(0, false, parent ? parent : qobject_cast<QWidget*>(owner)), owner_(owner),
      preview_(new CPrintPreview(this))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
        | Qt::WindowCloseButtonHint);
    // The display was created as a child of the dialog itself; it belongs in the body, whose size
    // resizeEvent lays out.
    preview_->setParent(body());
    setItemId(preview_, ID_PREVIEW);
    buildToolbar();
    connect(preview_, &CPrintPreview::stateChanged, this, &CPrintPreviewDlg::updateToolbar);
    resize(750, 550);
}

CPrintPreviewDlg::~CPrintPreviewDlg() = default;

QString CPrintPreviewDlg::text(int index) const
{
    // A custom list that is too short falls back to the built-in text for the entries it lacks.
    return customTexts_ && index < texts_.size() ? texts_[index] : builtInTexts()[index];
}

void CPrintPreviewDlg::SetProgramTexts(bool rightToLeft)
{
    QStringList texts;
    for (const char* key : {"PRINT_PREVIEW", "DO_PRINT", "NEXT_PAGE", "PREV_PAGE", "ONE_PAGE", "TWO_PAGES", "ZOOM_IN",
             "ZOOM_OUT", "CLOSE", "PAGES_DESC", "PRINT_LANDSCAPE"})
        texts << Translate(QStringLiteral("PrintPreview"), QString::fromLatin1(key));
    // The value contains the bit 0x00400000 that SetTexts tests, so it turns the layout to
    // right-to-left.
    SetTexts(rightToLeft ? 0x500000 : 0, texts); // right-to-left layout and reading
}

void CPrintPreviewDlg::SetTexts(DWORD exStyle, const QStringList& texts)
{
    rightToLeft_ = (exStyle & WS_EX_LAYOUTRTL) != 0;
    // The texts are only stored here. The widgets receive them when the preview is shown, so they
    // should be set before that.
    texts_ = texts;
    customTexts_ = true;
}

void CPrintPreviewDlg::SetMarginGuides(int left, int top, int right, int bottom, bool show)
{
    preview_->SetMarginGuides(left, top, right, bottom, show);
}

void CPrintPreviewDlg::SetPhysicalOffsetShift(bool shift) { preview_->SetPhysicalOffsetShift(shift); }

void CPrintPreviewDlg::buildToolbar()
{
    for (int i = 0; i < 7; ++i) {
        buttons_[i] = new QPushButton(body());
        buttons_[i]->setAutoDefault(false);
        setItemId(buttons_[i], kToolbarIds[i]);
    }
    landscape_ = new QCheckBox(body());
    setItemId(landscape_, ID_LANDSCAPE);

    // The preview child acts on its own commands; the dialog keeps printing,
    // closing and the printer's orientation.
    onCommand(ID_PRINT, [this] { OnPrint(); });
    // No upper check is needed, because GoToPage stops at the last page it finds.
    onCommand(ID_NEXT_PAGE, [this] { preview_->GoToPage(preview_->currentPage() + 1); });
    onCommand(ID_PREV_PAGE, [this] {
        if (preview_->currentPage() > 1)
            preview_->GoToPage(preview_->currentPage() - 1);
    });
    // 3 - 1 = 2 and 3 - 2 = 1, so the command switches between the two layouts.
    onCommand(ID_ONE_TWO_PAGES, [this] { preview_->SetPagesShown(3 - preview_->pagesShown()); });
    onCommand(ID_ZOOM_IN, [this] {
        if (preview_->zoom() < CPrintPreview::ZoomIn)
            preview_->SetZoom(preview_->zoom() + 1);
    });
    onCommand(ID_ZOOM_OUT, [this] {
        if (preview_->zoom() > CPrintPreview::ZoomOut)
            preview_->SetZoom(preview_->zoom() - 1);
    });
    onCommand(ID_CLOSE, [this] { OnClose(); });
    onCommand(ID_LANDSCAPE, [this] { OnLandscape(); });
}

void CPrintPreviewDlg::resizeEvent(QResizeEvent* event)
{
    Dialog::resizeEvent(event);
    const QSize client = body()->size();
    // The toolbar runs from the reading side: mirrored in a right-to-left window.
    auto place = [this, &client](QWidget* widget, int x, int width) {
        // In a client area 750 wide, the first button at x = 2 with width 66 is mirrored to 750 -
        // 2 - 66 = 682.
        const int left = rightToLeft_ ? client.width() - x - width : x;
        widget->setGeometry(left, 2, width, kButtonHeight);
    };
    // Buttons grow beyond their usual width only to show a longer caption whole.
    int x = 2;
    for (QPushButton* button : buttons_) {
        const int width = std::max(kButtonWidth, button->fontMetrics().horizontalAdvance(button->text()) + 16);
        place(button, x, width);
        // The gap stays at 68 - 66 = 2 pixels whatever the button's width: from x = 2 a usual
        // button leads to 70, one 80 wide to 84.
        x += width + kButtonStep - kButtonWidth;
    }
    place(landscape_, x, std::max(kLandscapeWidth, landscape_->sizeHint().width() + 4));
    preview_->setGeometry(0, kToolbarHeight, client.width(), std::max(client.height() - kToolbarHeight, 0));
}

// The order matters: the layout measures captions in the button font, so both come before it, and
// the preview starts last, when its display has its size. The outcome is left in startFailed_ for
// DoModal and CreatePreview.
void CPrintPreviewDlg::beginShow()
{
    setLayoutDirection(rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight);
    preview_->setLayoutDirection(rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight);
    setWindowTitle(text(Title));
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr)
        setWindowIcon(main->windowIcon());
    for (QPushButton* button : buttons_)
        button->setFont(font());
    const Text captions[] = {Print, NextPage, PrevPage, OnePage, ZoomIn, ZoomOut, Close};
    // The caption of the one/two pages button is provisional; updateToolbar sets it from the
    // number of pages shown.
    for (int i = 0; i < 7; ++i)
        buttons_[i]->setText(text(captions[i]));
    landscape_->setText(text(Landscape));
    // on the report's window, at every showing: the window kept between
    // runs is shown again over a window that may have moved
    CenterWindow();
    // Called directly because new captions or a new direction need a new layout even when the
    // window's size has not changed and no resize event comes.
    QResizeEvent layout(size(), size());
    resizeEvent(&layout);

    {
        // The owner lays out the first page before the preview can show it.
        const CWaitCursor wait;
        startFailed_ = !preview_->StartPreview();
    }
    if (startFailed_) {
        // The owner is told of the end even after a failed start, as it has already been asked to
        // prepare.
        preview_->EndPreview(true);
        EndDialog(IDOK);
        return;
    }
    updateToolbar();
}

int CPrintPreviewDlg::DoModal()
{
    if (!owner_)
        owner_ = parent();
    beginShow();
    // The dialog was already ended in beginShow, so the modal loop must not be entered.
    if (startFailed_)
        return IDOK;
    return Dialog::DoModal();
}

// The modeless counterpart of DoModal: it returns as soon as the window is created, and false
// means that nothing was shown.
bool CPrintPreviewDlg::CreatePreview()
{
    if (!owner_)
        owner_ = parent();
    beginShow();
    if (startFailed_)
        return false;
    Create();
    return true;
}

void CPrintPreviewDlg::updateToolbar()
{
    const CPrintInfo* info = preview_->previewInfo();
    // A state change can arrive when no record exists; the buttons then stay as they are.
    if (!info)
        return;
    // Zoomed in, the display reports one page, so the layout it will return to is used for the
    // caption.
    const int shown
        = preview_->zoom() == CPrintPreview::ZoomOut ? preview_->pagesShown() : preview_->pagesShownZoomedOut();
    QPushButton* pages = buttons_[3];
    // The caption names what a click will do, not what is shown now.
    pages->setText(text(shown == 1 ? TwoPages : OnePage));
    // The button also stays enabled when two pages are shown for a single-page document, so that
    // the user can get back to one.
    pages->setEnabled(preview_->zoom() == CPrintPreview::ZoomOut
        && (info->GetMaxPage() - info->GetMinPage() >= 1 || preview_->pagesShown() == 2));
    // The last page on the screen decides: with pages 3 and 4 shown, the button is enabled for 5
    // pages and disabled for 4. An unknown count leaves it enabled.
    buttons_[1]->setEnabled(preview_->currentPage() + preview_->pagesShown() - 1 < info->GetMaxPage());
    buttons_[2]->setEnabled(info->GetMinPage() < preview_->currentPage());
    buttons_[4]->setEnabled(preview_->zoom() != CPrintPreview::ZoomIn);
    buttons_[5]->setEnabled(preview_->zoom() != CPrintPreview::ZoomOut);
    landscape_->setChecked(preview_->landscape());
    preview_->setAccessibleName(pagesShownText(*info));
}

// The pages area takes the focus: a reader hears it by the pages it shows.
QString CPrintPreviewDlg::pagesShownText(const CPrintInfo& info) const
{
    const int first = preview_->currentPage();
    // At the last page the second slot is empty, so the text for a single page is used.
    const bool two = preview_->pagesShown() == 2 && first < info.GetMaxPage();
    // The first line of the text is the format for one page, the second the one for two. A missing
    // line gives an empty name.
    const QString format = text(PagesDesc).split(u'\n').value(two ? 1 : 0);
    return QString::asprintf(format.toUtf8().constData(), first, first + 1);
}

LRESULT CPrintPreviewDlg::sendToOwner(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(owner_, message, wParam, lParam);
}

// Used for both kinds of record: the preview passes no printer and is not asked for one, a print
// run passes its printer and gets false if the user cancels.
bool CPrintPreviewDlg::prepareRecord(CPrintInfo& info, QPrinter* runPrinter)
{
    sendToOwner(WM_PREVIEW_PREPARE_PRINTING, WPARAM(&info), LPARAM(&info));
    // A maximum below the minimum, such as pages 5 to 3, becomes the single page 5, so later code
    // can rely on an ordered range.
    if (info.m_pd.nMinPage > info.m_pd.nMaxPage)
        info.m_pd.nMaxPage = info.m_pd.nMinPage;
    // The whole range is the default; the print dialog may narrow it afterwards.
    info.m_pd.nFromPage = info.m_pd.nMinPage;
    info.m_pd.nToPage = info.m_pd.nMaxPage;
    if (runPrinter && !askForPrinter(info, *runPrinter))
        return false;
    info.m_strPageDesc = text(PagesDesc);
    return true;
}

bool CPrintPreviewDlg::askForPrinter(CPrintInfo& info, QPrinter& printer)
{
    lastOffered() = OfferedPrintFile(printer.docName());
    if (!printAnswers().empty()) {
        const PrintDialogAnswer answer = printAnswers().front();
        // The answer is used up even when it refuses, so the next run gets the next one.
        printAnswers().pop_front();
        if (!answer.accept)
            return false;
        // A first page of 0 or less keeps the whole range set by prepareRecord.
        if (answer.fromPage > 0) {
            info.m_pd.nFromPage = answer.fromPage;
            info.m_pd.nToPage = answer.toPage;
        }
        if (!answer.pdfFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(answer.pdfFile);
        }
        return true;
    }
    // Owners count their pages only when printing begins; the dialog offers
    // the count the preview was given, so the user sees the real range.
    int maxPage = info.GetMaxPage();
    const CPrintInfo* shown = preview_->previewInfo();
    // The run's record is new and may not know its count although the preview's does. The maximum
    // is kept at or above the minimum for the dialog's limits.
    if (!info.HasKnownPageCount() && shown && shown->HasKnownPageCount())
        maxPage = std::max(shown->GetMaxPage(), info.GetMinPage());
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(info.GetMinPage(), maxPage);
    dialog.setFromTo(info.GetMinPage(), maxPage);
    OfferPrintFile(dialog, lastOffered());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        RememberPrintFolder(printer.outputFileName());
    // Without a page range chosen, the record keeps the range from prepareRecord, which may still
    // be open-ended even though the dialog showed a count.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange && dialog.fromPage() > 0) {
        info.m_pd.nFromPage = dialog.fromPage();
        info.m_pd.nToPage = dialog.toPage();
    }
    return true;
}

void CPrintPreviewDlg::OnClose()
{
    preview_->EndPreview(true);
    EndDialog(IDOK);
}

void CPrintPreviewDlg::OnLandscape()
{
    preview_->setLandscape(!preview_->landscape());
    // The orientation must be set before the restart, since StartPreview measures with the printer
    // and reads the orientation back.
    PrinterDefaults::SetOrientation(preview_->landscape() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    // The record is discarded without an end message; StartPreview makes a new one and has the
    // owner lay out its pages again from page 1.
    preview_->EndPreview(false);
    if (!preview_->StartPreview()) {
        preview_->EndPreview(true);
        EndDialog(IDOK);
        return;
    }
    updateToolbar();
}

// Unless its owner names it, the document is the window the preview was
// opened from; the main window's title names the program and the data file,
// not a document.
QString CPrintPreviewDlg::documentTitle() const
{
    if (!documentName_.isEmpty())
        return documentName_;
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    return window && window != AfxGetMainWnd() ? window->windowTitle() : QString();
}

void CPrintPreviewDlg::OnPrint()
{
    // The print dialog offers the whole range: the pages still uncounted are counted first.
    if (!countAllPages())
        return; // cancelled: the preview stays and counts on
    // A record separate from the preview's, so cancelling the print dialog leaves the preview as
    // it was.
    CPrintInfo info;
    info.m_bPreview = false;
    const std::unique_ptr<QPrinter> printer = PrinterDefaults::makeRunPrinter();
    printer->setDocName(PrintJobName(documentTitle()));
    if (!prepareRecord(info, printer.get()))
        return; // the print dialog was cancelled: the preview stays

    // Set before the owner lays its pages out for the printer and cleared after the last one. A
    // repaint of the preview in between would otherwise ask the owner to draw a layout made for
    // other measures.
    printing_ = true;
    PrintProgress progress(this, windowTitle(), rightToLeft_);
    CDC measure(printer.get(), CDC::Mode::MeasureOnly);
    info.m_rectDraw = QRect(0, 0, printer->width(), printer->height());
    {
        // The owner may lay every page out for the printer before the first.
        const CWaitCursor wait;
        // Paired with the end message that printPages sends on both of its ways out.
        sendToOwner(WM_PREVIEW_BEGIN_PRINTING, WPARAM(&measure), LPARAM(&info));
    }
    sendToOwner(WM_PREVIEW_SHOW_STATUS, WPARAM(this), LPARAM(this));
    printPages(info, *printer, progress);
    // The run's record has had its end message in printPages; the call below sends the one for the
    // preview's own record.
    printing_ = false;

    // The preview ends once a printing run is over.
    preview_->EndPreview(true);
}

// Counting many pages takes a while: the user sees how far it is and may stop it.
bool CPrintPreviewDlg::countAllPages()
{
    const CPrintInfo* shown = preview_->previewInfo();
    // With the count known there is nothing to wait for, so no progress window appears.
    if (!shown || shown->HasKnownPageCount())
        return true;
    PrintProgress progress(this, windowTitle(), rightToLeft_);
    // The answer from the progress window goes back as goOn's result, so a cancel there stops the
    // counting and OnPrint returns.
    return preview_->CountAllPages([&progress](int found) { return progress.counting(found); });
}

void CPrintPreviewDlg::printPages(CPrintInfo& info, QPrinter& printer, PrintProgress& progress)
{
    PdfPrintFile file(printer);
    QPainter painter;
    // The begin message and the status display have already gone out, so this way out still sends
    // the matching end and hide messages before it tells the user.
    if (!painter.begin(&printer)) {
        CDC measure(&printer, CDC::Mode::MeasureOnly);
        sendToOwner(WM_PREVIEW_END_PRINTING, WPARAM(&measure), LPARAM(&info));
        EndDialog(IDOK);
        sendToOwner(WM_PREVIEW_HIDE_STATUS, WPARAM(this), LPARAM(this));
        progress.window()->hide();
        const QString text = Translate(QStringLiteral("PrintPreview"), QStringLiteral("PRINT_NOT_STARTED"));
        CMessageBoxDlg(parentWidget())
            .Show(text.isEmpty() ? QStringLiteral("The print job could not be started.") : text, QString(),
                CMessageBoxDlg::Ok);
        return;
    }
    const int minPage = info.GetMinPage();
    // Page numbers are brought into the document's range: with pages 1 to 10, 15 becomes 10 and 0
    // becomes 1.
    auto limited = [&info, minPage](int page) { return std::min(std::max(page, minPage), info.GetMaxPage()); };
    const int end = limited(info.m_pd.nToPage);
    const int start = limited(info.m_pd.nFromPage);
    // A range given backwards prints backwards: from 5 to 2 the step is -1, stop is 1, and the
    // pages go out as 5, 4, 3, 2.
    const int step = end < start ? -1 : 1;
    const int unknown = PRINT_UNKNOWN_PAGE_COUNT;
    // stop is the first page not printed. An unknown end is the largest int, and adding 1 would
    // overflow it. The loop lowers stop when the owner reports fewer pages: with a stop of 11 and
    // a new maximum of 6 it becomes 7.
    int stop = end == unknown ? unknown : end + step;
    // Worked out at each call because stop can change during the run: pages 3 to 7 give 8 - 3 = 5,
    // and an unknown count gives 0.
    const auto runPages = [&] { return info.HasKnownPageCount() ? std::abs(stop - start) : 0; };

    bool failed = false;
    bool cancelled = false;
    bool firstPage = true;
    for (int page = start; page != stop; page += step) {
        // While the count is unknown only page 1 is printed; if the owner has not set the maximum
        // by then, the run ends.
        if (!info.HasKnownPageCount() && page != 1)
            break;
        sendToOwner(WM_PREVIEW_SET_STATUS_PAGE, WPARAM(page), LPARAM(this));
        // Cancelled: the pages printed so far go out, and no page after them.
        const int pages = info.HasKnownPageCount() ? info.GetMaxPage() : page;
        // Asked before newPage, so that a cancel leaves no empty sheet behind. The third argument
        // is the number of pages already done.
        if (!progress.printing(page, pages, std::abs(page - start), runPages())) {
            cancelled = true;
            break;
        }
        info.m_rectDraw = QRect(0, 0, printer.width(), printer.height());
        // Beginning the painter has already opened the first page, so a new one is started only
        // between pages.
        if (!firstPage && !printer.newPage()) {
            failed = true;
            break;
        }
        firstPage = false;
        // Set before UpdateContinuePrinting, which checks this page number while the count is
        // unknown.
        info.m_nCurPage = page;
        info.UpdateContinuePrinting();
        {
            // The context lives for one page only and is gone before the next newPage.
            CDC dc(&painter);
            sendToOwner(WM_PREVIEW_PRINT, WPARAM(&dc), LPARAM(&info));
        }
        // An owner that finds fewer pages while printing ends the run there
        // (also when the count was unknown at the start).
        if (step > 0 && info.HasKnownPageCount() && info.GetMaxPage() + step < stop)
            stop = info.GetMaxPage() + step;
    }
    // The job is aborted while the painter is still active; ending the painter first would finish
    // it.
    if (failed)
        printer.abort();
    // end() stands on the left so that it runs after a failure too, and its own failure counts as
    // well.
    failed = !painter.end() || failed;
    // The file is finished only after the painter has ended and if every step succeeded. Output to
    // a real printer counts as saved here.
    const bool saved = !file.intoFile() || (!failed && !cancelled && file.finish());

    CDC measure(&printer, CDC::Mode::MeasureOnly);
    sendToOwner(WM_PREVIEW_END_PRINTING, WPARAM(&measure), LPARAM(&info));
    // The dialog ends before any message box opens, which is why the box below takes the dialog's
    // parent as its own.
    EndDialog(IDOK);
    sendToOwner(WM_PREVIEW_HIDE_STATUS, WPARAM(this), LPARAM(this));
    // A file of some of the pages would pass for the whole document.
    if (!saved) {
        progress.window()->hide();
        // If the run was cancelled and also failed, the text speaks of the failure.
        CMessageBoxDlg(parentWidget()).Show(file.notSavedText(cancelled && !failed), QString(), CMessageBoxDlg::Ok);
    }
}
