// The bookkeeping window on its receipts tab over a real data file: three
// receipts of a member's cheque payment, a guest's cash donation and a
// cancelled one, with helpers to pick rows and to print into a PDF file.
#pragma once

#include "../bookkeeping/BookkeepingFixture.h"
#include "../seating/PdfText.h"

#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/ReceiptWindows.h"
#include "calendar/LocalClock.h"
#include "platform/widgets/CGridCtrl.h"
#include "receipts/CBkReceiptsDlg.h"
#include "receipts/DesignedReceiptPrintJob.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/CTabST.h"

#include <functional>

class ReceiptsFixture : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LocalClock::setToday(QDate(2024, 3, 5));
        InstallReceiptsPane();
        execute("INSERT INTO members (id, fname, lname, prefix, suffix, address, city, zip) VALUES "
                "(7, 'Moshe', 'Cohen', '', 'Jr.', '12 Herzl St.', 'Haifa', '31000')");
        execute("INSERT INTO credits (id, main_id, member_id, amount, means, date, pay_date, reference, branch, bank, "
                "accountno, receipt_id) VALUES "
                "(1, 1, 7, 1000, -2, '2024-02-01', '2024-02-01', '000123', '12', '10', '5555', 1), "
                "(2, 1, 7, 234.5, -2, '2024-02-01', '2024-03-01', '000124', '12', '10', '5555', 1), "
                "(3, 3, 0, 36, -1, '2024-02-02', '2024-02-02', '', '', '', '', 2)");
        execute("INSERT INTO receipts (id, member_id, credit_ids, amount, date, lname, fname, prefix, suffix, "
                "is_donation, comment, printed, cancelled, is_tax_reported, tax_confirmation_id) VALUES "
                "(1, 7, '1,2', 1234.5, '2024-02-01', 'Cohen', 'Moshe', '', 'Jr.', 1, 'Building fund', 0, 0, 1, "
                "'TX-777'), (2, 0, '3', 36, '2024-02-02', 'Guest', 'Visiting', '', '', 1, '', 0, 0, 0, NULL), "
                "(3, 7, '', 18, '2024-02-03', 'Cohen', 'Moshe', '', '', 0, '', 1, 1, 0, NULL)");
        app->settings.Filter_Default_Year = 1;
    }
    void TearDown() override
    {
        pane = nullptr;
        window.reset();
        MakeReceiptsPane = nullptr;
        PrintReceiptThroughPane = nullptr;
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }
    // One copy of each receipt, in the layout and language a printing test reads back.
    void printInLayout(int designMode, bool hebrew)
    {
        if (hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
        app->settings.Receipt_DesignMode = designMode;
        app->settings.Receipt_2Copies = false;
    }
    // Long real values on the first two receipts: a payer whose address
    // takes three lines (imported with its line breaks) and more than a
    // line of any layout, and a Hebrew payer with a long address, whose
    // 9,999,999.99 is paid by a cheque of eight digits beside its date.
    void useLongValues()
    {
        execute("UPDATE members SET address='" + longAddresses()[0] + "', zip='02134' WHERE id=7");
        execute("INSERT INTO members (id, fname, lname, prefix, suffix, address, city, zip) VALUES "
                "(8, 'אברהם', 'לוינשטיין', '', '', '" + longAddresses()[1] + "', 'קרית ביאליק', '2700012')");
        // The guest's receipt becomes theirs: a payer on every first page.
        execute("UPDATE credits SET member_id=8, amount=9999999.99, means=-2, reference='10000001', branch='123', "
                "bank='12', accountno='123456789' WHERE receipt_id=2");
        execute("UPDATE receipts SET member_id=8, amount=9999999.99, lname='לוינשטיין', fname='אברהם' WHERE id=2");
    }
    // The payers' streets as useLongValues stores them. A designed receipt's
    // address label of one line (a user's design) holds only the start and
    // the end (the city) of these even at the smallest size; the default
    // design's two lines hold them whole.
    static QStringList longAddresses()
    {
        return {QStringLiteral("145 Rehov HaNasi Ha-Rishon, Entrance B, Apartment 12\n"
                               "Beit Hakerem Quarter, near the Great Synagogue\nMount Carmel"),
            QStringLiteral("שדרות ירושלים 125, כניסה ב, קומה 3, דירה 14, מול המרכז המסחרי הגדול, ליד בית הכנסת הגדול")};
    }
    void openWindow()
    {
        window = bookkeepingOn(BkPaneReceipts);
        pane = qobject_cast<CBkReceiptsDlg*>(window->pane(BkPaneReceipts));
        ASSERT_NE(pane, nullptr);
        pane->pressButton(CBkListPane::AllDates);
    }
    QStringList column(int col) const
    {
        QStringList cells;
        for (int row = 1; row < pane->grid()->GetRowCount(); ++row)
            cells << pane->grid()->GetItemText(row, col);
        return cells;
    }
    int rowOfId(qint64 id) const
    {
        for (int row = 1; row < pane->grid()->GetRowCount(); ++row)
            if (pane->grid()->GetItemData(row, 0) == id)
                return row;
        return -1;
    }
    void select(int first, int last = -1)
    {
        pane->grid()->SetFocusCell(first, 1);
        pane->grid()->SetSelectedRange(first, 0, last < 0 ? first : last, CBkReceiptsDlg::ColTaxReported);
        pane->UpdateButtons();
    }
    // Draws the first page of the listed receipts in the layout in force, as
    // the preview draws it; the designed layout as stored (or by default).
    void drawFirstPage(CDC& dc, CPrintInfo& info)
    {
        ASSERT_TRUE(pane->LoadReceiptsToPrint(pane->BuildQuery(true)));
        info.m_nCurPage = 1;
        if (app->settings.Receipt_DesignMode != 3) {
            pane->OnPrintPage(&dc, &info);
            return;
        }
        DesignedReceiptPrintJob job(nullptr, db());
        std::map<qint64, SQLite::TablePtr> payments;
        const SQLite::TablePtr receipts = db()->Query(pane->BuildQuery(true));
        for (bool more = receipts->ResetRow(); more; more = receipts->NextRow()) {
            const QString id = receipts->Value(QStringLiteral("id"));
            payments[id.toLongLong()] = db()->Query(QStringLiteral("SELECT means, reference, branch, bank, "
                                                                   "accountno, pay_date, amount FROM credits WHERE "
                                                                   "receipt_id = %1")
                                                        .arg(id));
        }
        job.Attach(nullptr, db()->Query(pane->BuildQuery(true)), std::move(payments));
        job.Paginate(&dc, &info);
        job.DrawPage(&dc, &info);
    }
    // Runs the action, whose preview prints every page into a PDF file; the
    // pages' texts.
    QStringList printed(const std::function<void()>& action)
    {
        const QString pdf = data.file("receipts.pdf");
        QFile::remove(pdf);
        Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        action();
        QStringList pages;
        for (int page = 1; page <= pdfPageCount(pdf); ++page)
            pages << pdfPageText(pdf, page);
        return pages;
    }

    std::unique_ptr<CBookKeepingDlg> window;
    CBkReceiptsDlg* pane = nullptr;
};
