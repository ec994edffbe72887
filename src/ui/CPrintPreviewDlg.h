// The print preview every report is shown and printed through. It knows
// nothing of reports: its owner (the report's dialog) paginates and draws
// each page when the preview sends it the registered printing messages
// ("CPrintPreviewDlg Begin Printing", "CPrintPreviewDlg Print", ...), each
// with a device context (CDC*) as wParam and the CPrintInfo* as lParam. The
// owner draws the same way on the preview and on the printer.
//
//   dlg.onMessage(WM_PREVIEW_BEGIN_PRINTING, [](WPARAM dc, LPARAM info) { ...SetMaxPage(n)... });
//   dlg.onMessage(WM_PREVIEW_PRINT, [](WPARAM dc, LPARAM info) { ...draw m_nCurPage... });
//
// An owner whose pages take long to count may leave the count unknown at
// Begin Printing: the preview shows the first page at once and asks for the
// rest with "CPrintPreviewDlg Count Pages" while idle.
#pragma once

#include "platform/widgets/Dialog.h"

#include <QStringList>

#include <deque>

struct CPrintInfo;
class CPrintPreview;
class PrintProgress;
class QPrinter;
class QCheckBox;
class QPushButton;

class CPrintPreviewDlg : public Dialog {
    Q_OBJECT
public:
    // Toolbar commands.
    enum : int {
        ID_PREVIEW = 100,
        ID_PRINT = 101,
        ID_NEXT_PAGE = 102,
        ID_PREV_PAGE = 103,
        ID_ONE_TWO_PAGES = 104,
        ID_ZOOM_IN = 105,
        ID_ZOOM_OUT = 106,
        ID_CLOSE = 107,
        ID_LANDSCAPE = 108,
    };
    static constexpr int kToolbarHeight = 26;

    // The owner receives the printing messages; without one, the parent. The
    // preview is a window of its own over the parent (the owner when it is a
    // widget and no parent is given).
    explicit CPrintPreviewDlg(QObject* owner, QWidget* parent = nullptr);
    ~CPrintPreviewDlg() override;

    // Extended style 0x500000 lays the window out right to left. The eleven
    // texts: title, Print, Next Page, Prev Page, One Page, Two Pages, Zoom In,
    // Zoom Out, Close, the page description and Landscape.
    void SetTexts(DWORD exStyle, const QStringList& texts);
    // The eleven texts from the language file's "PrintPreview" section.
    void SetProgramTexts(bool rightToLeft);
    // The preview's own settings (see CPrintPreview).
    void SetMarginGuides(int left, int top, int right, int bottom, bool show);
    void SetPhysicalOffsetShift(bool shift);
    // The document the print job and the PDF file offered for it are named
    // by ("Receipt 10001"); without one, the window the preview was opened from.
    void SetDocumentName(const QString& name) { documentName_ = name; }
    // True while pages go to the printer rather than to the screen.
    bool IsPrinting() const { return printing_; }

    // Shows the preview modally: IDOK after Close or a printing run (or a
    // failed preparation), IDCANCEL when closed by the caption's close box.
    int DoModal();
    // Shows it without a modal loop (tests, screenshots); false when
    // preparing failed.
    bool CreatePreview();

    QObject* owner() const { return owner_; }
    CPrintPreview* preview() const { return preview_; }
    QString text(int index) const;

    // The test seam for the print dialog: the next printing run takes this
    // answer instead of asking (a PDF file when pdfFile is set).
    struct PrintDialogAnswer {
        bool accept = true;
        int fromPage = 0; // 0: the whole document
        int toPage = 0;
        QString pdfFile;
    };
    static void answerNextPrintDialog(const PrintDialogAnswer& answer);
    // The PDF file the last printing run offered, answered or asked.
    static QString lastOfferedFile() { return lastOffered(); }

    // Sends one of the printing messages to the owner.
    LRESULT sendToOwner(UINT message, WPARAM wParam, LPARAM lParam);
    // Prepares a record (Prepare Printing, page range, page description);
    // for a printing run it asks for the printer and the range.
    bool prepareRecord(CPrintInfo& info, QPrinter* runPrinter);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolbar();
    void beginShow();
    QString pagesShownText(const CPrintInfo& info) const;
    void updateToolbar();
    void OnPrint();
    void OnClose();
    void OnLandscape();
    bool askForPrinter(CPrintInfo& info, QPrinter& printer);
    bool countAllPages();
    void printPages(CPrintInfo& info, QPrinter& printer, PrintProgress& progress);
    QString documentTitle() const;

    QObject* owner_;
    CPrintPreview* preview_;
    QPushButton* buttons_[7] = {};
    QCheckBox* landscape_ = nullptr;
    bool customTexts_ = false;
    bool rightToLeft_ = false;
    QStringList texts_;
    QString documentName_;
    bool printing_ = false;
    bool startFailed_ = false;
    static std::deque<PrintDialogAnswer>& printAnswers();
    static QString& lastOffered();
};
