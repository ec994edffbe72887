// What the three built-in receipt layouts share: receipts placed in the cells
// of a page, each drawn once or twice; the texts every layout prints (the
// printed date, the receipt's title, number and stamp); the frame, the
// product caption box, the cancellation mark, the tax line, the printed date
// at the bottom, the logo; and, on paper only, marking each receipt printed.
// A layout draws one receipt into its box with its own geometry and fonts.
#pragma once

#include "calendar/CalendarDate.h"
#include "core/DirectionalIsolate.h"
#include "core/SQLiteTable.h"
#include "platform/CDC.h"
#include "ui/DocumentFaces.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <map>

class AutoOpenDatabase;
class CDC;
struct CPrintInfo;
class Velmo2Settings;

// What the receipts pane hands its layouts for one page.
struct ReceiptPrintInput {
    SQLite::Table* receipts = nullptr; // receipts rows with the member's address, city and zip
    const std::map<qint64, SQLite::TablePtr>* paymentLines = nullptr; // by receipt id
    int columns = 1; // receipts across a page
    int perPage = 1;
    AutoOpenDatabase* database = nullptr;
};

void DrawReceiptStandardPage(CDC& dc, CPrintInfo& info, const ReceiptPrintInput& input);
void DrawReceiptFullPagePage(CDC& dc, CPrintInfo& info, const ReceiptPrintInput& input);
void DrawReceiptStripPage(CDC& dc, CPrintInfo& info, const ReceiptPrintInput& input);

// ("Accounting", "RECEIPT_NO") as a format for the receipt's kind text: a
// translation with one "%s" or none is used, any other falls back to English.
QString ReceiptTitle(const QString& receiptText);
// A date as a receipt writes it: in Hebrew by Receipt_DateFormat (1 the
// Hebrew date, 2 the civil date, else both), in other languages in words.
QString ReceiptDateText(CivilDate date);
// The same by the given mode (1 Hebrew, 2 civil, else both).
QString ReceiptDateText(CivilDate date, int mode);
// The cancellation stamp's font, made smaller where the stamp turned 10
// degrees would be wider than its receipt: its first and last letters must
// not fall off the page.
QFont FitTurnedStamp(CDC& dc, QFont font, const QString& mark, int width);
// "  " becomes " " once, left to right.
QString JoinDoubleSpaces(QString text);

class ReceiptLayout {
public:
    ReceiptLayout(CDC& dc, CPrintInfo& info, const ReceiptPrintInput& input);
    virtual ~ReceiptLayout();
    ReceiptLayout(const ReceiptLayout&) = delete;
    ReceiptLayout& operator=(const ReceiptLayout&) = delete;

    // Draws the receipts of the record's page.
    void DrawPage();

protected:
    virtual QSize boxSize() const = 0;
    // Before the first receipt; false leaves the page empty.
    virtual bool beginPage() { return true; }
    // The current receipt row into its box.
    virtual void drawReceipt(const QRect& box) = 0;

    int px(double points) const;
    int py(double points) const;
    // Hebrew, antialiased, n points high by the vertical resolution.
    QFont makeFont(double points, const char* face, int weight, bool italic = false, bool underline = false) const;
    static QRect ltrb(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

    // Formats: the leading and trailing sides and right-to-left reading.
    UINT lead() const { return rtl_ ? UINT(DT_RIGHT) : 0u; }
    UINT trail() const { return rtl_ ? 0u : UINT(DT_RIGHT); }
    UINT rtl() const { return rtl_ ? UINT(DT_RTLREADING) : 0u; }
    bool isRightToLeft() const { return rtl_; }

    // Cells of the current receipt: empty or 0 when missing.
    QString cell(const char* column) const;
    int cellInt(const char* column) const;
    double amount() const;
    // The amount as the receipt writes it: two decimals, and on a
    // right-to-left page isolated, so that "-20.00" keeps its sign in front.
    QString amountText() const;
    qint64 receiptId() const;
    // The current receipt's payment lines; null when none were loaded.
    const SQLite::Table* paymentLines() const;
    QString text(const char* section, const char* key) const;

    // Prepared once per page.
    QString productCaption() const { return productCaption_; }
    // "Printed: " and the date, unless the captions are hidden.
    QString printedDateText() const;
    QString bareTodayText() const { return today_; }
    // Prepared per receipt.
    QString receiptDate() const;
    QString receiptTitle() const;
    QString receiptNumber() const; // "%0.6d"
    QString stampText() const; // COPY or ORIGINAL by printed as loaded
    bool reportedFlag() const;
    QString currency() const;
    QString receivedFromText() const; // the standard layout's line, the name isolated
    // The payer's street address on one line: imported data may hold line
    // breaks, which a single line would draw as spaces but measure as nothing.
    QString streetAddress() const;
    // The street address, city and ZIP: one line, unless the layout wraps it.
    QString fullAddress() const;
    QString commentCaption() const;
    QString signatureText() const;
    QString associationLine() const; // the standard layout's line, with its line feed

    // Common elements.
    void drawFrame(const QRect& box);
    void drawRoundFrame(const QRect& box);
    void drawCaptionBox(const QRect& box, const QFont& font);
    // Turned 10 degrees about the box's middle; the full page lowers it by 50 points.
    void drawCancelMark(const QRect& box, const QFont& font, COLORREF color, bool fullPage);
    void drawTaxLine(const QRect& box, const QFont& font);
    void drawPrintedDateAtBottom(const QRect& box, const QFont& font);
    // The greeting in its font and the receipt kind's bottom line in 12 points.
    void drawGreetingAndBottomLine(const QRect& box, const QFont& greetingFont);
    // The logo fitted into 110 x 100 points (its pixels taken as points);
    // empty without a logo.
    QSize logoSize() const;
    void drawLogo(int left, int top, QSize size);
    void markPrinted();

    CDC& dc;
    CPrintInfo& info;
    const ReceiptPrintInput& input;
    const Velmo2Settings& settings;

private:
    bool rtl_;
    QString productCaption_;
    QRect captionBox_; // where the product's caption box was drawn last
    QString today_;
};
