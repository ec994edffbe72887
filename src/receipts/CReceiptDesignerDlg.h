// The receipt designer: the designed layout's page margins, receipt cells,
// print order, dates and copies, and for each of its 25 labels the box,
// font, colour, alignment, visibility and (custom labels) text. Every control
// writes into the layout in memory at once; the print preview of eight
// sample receipts is the only view of it; Save stores it, Cancel drops it.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CReceiptDesignerDlg;
}
namespace SQLite {
class Database;
}
class CDecimalSpinCtrl;
class CPrintPreviewDlg;
class DesignedReceiptPrintJob;
class DesignedReceiptSettings;
class ReceiptLabelSettings;
struct CPrintInfo;
class CDC;

class CReceiptDesignerDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        LabelList = 1522,
        Hidden = 1620,
        CustomText = 1607,
        LabelWidth = 1507,
        LabelHeight = 1508,
        LabelLeft = 1510,
        LabelTop = 1511,
        FontColour = 1520,
        FontSize = 1509,
        FontFace = 1521,
        Bold = 1051,
        Italic = 1052,
        Underline = 1053,
        AlignLeft = 1017,
        PageTop = 1503,
        PageBottom = 1504,
        PageLeft = 1506,
        PageRight = 1505,
        OrderLeftToRight = 1020,
        OrderRightToLeft = 1021,
        ReceiptWidth = 1512,
        ReceiptHeight = 1513,
        ReceiptTop = 1514,
        ReceiptBottom = 1515,
        ReceiptLeft = 1517,
        ReceiptRight = 1516,
        DatesBoth = 1278,
        OriginalAndCopy = 1523,
        PrintTwice = 1524,
        PrintPreview = 1292,
    };

    CReceiptDesignerDlg(QWidget* parent, SQLite::Database* db);
    ~CReceiptDesignerDlg() override;

    void SelectLabel(int id);
    void OnPrintPreview();
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrint(CDC* dc, CPrintInfo* info);

    DesignedReceiptSettings& layout() const { return *m_layout; }
    int currentLabelId() const { return m_currentId; }
    DesignedReceiptPrintJob* printJob() const { return m_job.get(); }
    CPrintPreviewDlg* preview() const { return m_preview.get(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void done(int result) override;

private:
    void fillLabelList();
    void showLayout();
    void connectControls();
    ReceiptLabelSettings& label() const;
    CDecimalSpinCtrl* spinOf(int edit) const;
    void showMeasure(int edit, float value);

    std::unique_ptr<Ui::CReceiptDesignerDlg> ui_;
    SQLite::Database* m_db;
    std::unique_ptr<DesignedReceiptSettings> m_layout;
    std::unique_ptr<DesignedReceiptPrintJob> m_job;
    std::unique_ptr<CPrintPreviewDlg> m_preview;
    int m_currentId = 1;
    bool m_showing = false; // while controls are filled from the layout
    bool m_helpTopicPushed = false;
};
