// The open-format export window: the congregation's receipts, accounts and
// journal of one period written in the tax authority's uniform structure
// (BKMVDATA.TXT, INI.TXT and BKMVDATA.zip) into a new folder of its own, with
// a log of the run and two one-page summaries for checking it. The diary
// opens it over its open connection.
#pragma once

// moc cannot read the C++20 library headers behind the date types.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#include "receipts/ITAOpenFormatHelper.h"
#endif
#include "ui/CSKDialog.h"

#include <QDateTime>

#include <map>
#include <memory>

namespace Ui {
class ITAExportDlg;
}
namespace SQLite {
class Database;
}
class CDC;
class CEditDate;
class CPrintPreviewDlg;
struct CPrintInfo;

class ITAExportDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        FromDate = 1071,
        ToDate = 1074,
        PickFrom = 1207,
        PickTo = 1209,
        OutputFolder = 1623,
        ChooseFolder = 1624,
        Generate = 1625,
        Log = 1540,
        ValidationOutput = 1627,
        RecordsReport = 1626,
    };
    enum ReportKind : unsigned char { DocumentSummary = 0, RecordsSummary = 1 };
    struct DocumentTotal {
        int count = 0;
        double total = 0;
    };

    ITAExportDlg(QWidget* parent, SQLite::Database* db);
    ~ITAExportDlg() override;

    CivilDate m_from;
    CivilDate m_to;

    void OnGenerate();
    void OnChooseDrive();
    void OnValidationOutput();
    void OnRecordsReport();
    void FillHeader();
    void BuildDocumentSummary();
    void AppendLog(const QString& line);

    const ITAOpenFormatHelper& writer() const { return *m_writer; }
    const std::map<int, DocumentTotal>& documentSummary() const { return m_documents; }
    CPrintPreviewDlg* preview() const { return m_preview.get(); }
    void DrawDocumentSummaryPage(CDC* dc, CPrintInfo* info);
    void DrawRecordsSummaryPage(CDC* dc, CPrintInfo* info);

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool runExport();
    void stopExport(const QString& message);
    void logCounts();
    void showDates();
    // The period the fields show, taken as `left` (or, for none, either) is left.
    void readDates(CEditDate* left);
    // Before the period is used, it is taken as the fields show it: true,
    // after saying why at the field, while they show none (a text that is no
    // day, an end before the start).
    bool periodRefused();
    void pickInto(int editId, CivilDate date);
    void showPreview(ReportKind kind);
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);
    QString exportedUsing() const;
    QString periodText() const;

    std::unique_ptr<Ui::ITAExportDlg> ui_;
    SQLite::Database* m_db;
    std::unique_ptr<ITAOpenFormatHelper> m_writer;
    bool m_headerFilled = false;
    ReportKind m_reportKind = DocumentSummary;
    std::map<int, DocumentTotal> m_documents;
    std::unique_ptr<CPrintPreviewDlg> m_preview;
};

class AutoOpenDatabase;
// Runs the window over the holder, which stays open until the window closes
// (the diary's "Export Open Format" button).
void OpenOpenFormatExportWindow(QWidget* parent, AutoOpenDatabase* database);
