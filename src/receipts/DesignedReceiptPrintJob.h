// Prints receipts in the designed layout (layout 3): receipt cells in a grid
// on each page, each receipt once or twice with its original or copy stamp,
// its labels where the layout puts them, its payment lines and, when
// cancelled, the tilted cancellation mark. The receipts pane prints real
// receipts through it; the receipt designer previews sample receipts with
// the layout being edited. The job never writes to the database: DrawPage
// reports the receipts it drew, so the receipts pane can mark them printed.
#pragma once

#include "calendar/CalendarDate.h"
#include "core/SQLiteTable.h"
#include "platform/WinTypes.h"

#include <QFont>
#include <QList>
#include <QRect>

#include <map>
#include <memory>
#include <vector>

class CDC;
class QFontMetrics;
class CPrintPreviewDlg;
struct CPrintInfo;
class DesignedReceiptSettings;
class Velmo2Settings;
namespace SQLite {
class Database;
}

class DesignedReceiptPrintJob {
public:
    // Without a layout the job loads the stored one (defaults without a row
    // or a connection) and owns it. The connection, when given, must outlive
    // the job's drawing: the payment means names are read through it.
    DesignedReceiptPrintJob(DesignedReceiptSettings* layout, SQLite::Database* db);
    ~DesignedReceiptPrintJob();
    DesignedReceiptPrintJob(const DesignedReceiptPrintJob&) = delete;
    DesignedReceiptPrintJob& operator=(const DesignedReceiptPrintJob&) = delete;

    // Takes both tables over; the preview (when given) shows the whole sheet
    // and guides at the layout's page margins.
    void Attach(CPrintPreviewDlg* preview, SQLite::TablePtr receipts, std::map<qint64, SQLite::TablePtr> payments);
    // Lays the cells out on the record's drawing area and counts the pages.
    void Paginate(CDC* dc, CPrintInfo* info);
    // Draws the record's current page; the ids of the receipts drawn, in order.
    QList<qint64> DrawPage(CDC* dc, CPrintInfo* info);
    // A civil date as the receipts write it, by the layout's date mode.
    QString FormatReceiptDate(CivilDate date) const;

    struct Slot {
        int row = 0; // in the receipts table
        bool copy = false; // stamped as copy
    };
    const std::vector<Slot>& receiptSlots() const { return m_slots; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int cellsPerPage() const { return m_columns * m_rows; }
    int pageCount() const { return m_pageCount; }
    DesignedReceiptSettings& layout() const { return *m_layout; }

private:
    struct PageScale;
    struct PageFonts;
    QRect shrinkByMargins(const QRect& drawing, const PageScale& scale) const;
    void drawReceipt(CDC& dc, const QRect& cell, const Slot& slot, const PageFonts& fonts, const PageScale& scale,
        bool preview);
    void drawLabel(CDC& dc, int id, const QString& text, const QRect& cell, const PageFonts& fonts,
        const PageScale& scale, UINT readingFlag);
    void drawAddressLines(CDC& dc, const QRect& box, UINT align, const QFontMetrics& legible);
    void drawPaymentLines(CDC& dc, const QRect& cell, const PageFonts& fonts, const PageScale& scale);
    void drawCancelMark(CDC& dc, const QRect& cell, const PageFonts& fonts);
    QString value(const char* column) const;
    void moveToRow(int row);

    const Velmo2Settings& m_settings;
    SQLite::Database* m_db;
    DesignedReceiptSettings* m_layout;
    std::unique_ptr<DesignedReceiptSettings> m_ownLayout;
    SQLite::TablePtr m_receipts;
    std::map<qint64, SQLite::TablePtr> m_payments;
    std::vector<Slot> m_slots;
    int m_columns = 1;
    int m_rows = 1;
    int m_pageCount = 0;
    // Prepared per page.
    QString m_today;
    std::map<qint64, QString> m_meansNames;
};
