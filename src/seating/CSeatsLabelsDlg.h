// Name labels (place cards) for the seats of the hall open in the seat map
// editor: the page and label sizes, the font and the name format, previewed
// and printed through the print preview. OK keeps the choices in the
// settings and prints nothing (a note in the window says so); Cancel keeps
// nothing.
#pragma once

#include "seating/SeatLabels.h"
#include "ui/CSKDialog.h"

#include <memory>
#include <vector>

namespace Ui {
class CSeatsLabelsDlg;
}
class AutoOpenDatabase;
class CDC;
class CDecimalSpinCtrl;
class CPrintPreviewDlg;
class CSeatsMappingDlg;
struct CPrintInfo;
class Velmo2Settings;

class CSeatsLabelsDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        Preview = 1276,
        FontSizeEdit = 1509,
        FontSizeSpin = 1392,
        FontColour = 1520,
        FontFace = 1521,
        Bold = 1051,
        Italic = 1052,
        Underline = 1053,
        FirstNameMode = 1305,
        FirstLineMode = 1309,
    };
    // Each length's edit and spin, in the order of SeatLabelSizes.
    struct LengthControls {
        int edit;
        int spin;
    };
    static const LengthControls kLengths[10];

    CSeatsLabelsDlg(CSeatsMappingDlg* editor, AutoOpenDatabase* database);
    ~CSeatsLabelsDlg() override;

    void OnPreview();
    // The labels of the editor's hall, in hall order.
    void CollectLabels();
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);

    CPrintPreviewDlg* printPreview() const { return preview_.get(); }
    const std::vector<SeatLabel>& labels() const { return labels_; }
    const SeatLabelGrid& grid() const { return grid_; }
    CDecimalSpinCtrl* spin(int id) const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void loadFromSettings();
    // The ten lengths of the edits, in millimetres.
    SeatLabelSizes readSizes() const;
    SeatLabelGrid layOut(CDC* dc, const CPrintInfo* info) const;
    QFont labelFont(CDC* dc) const;
    int checkedRadio(int first, int count) const;

    std::unique_ptr<Ui::CSeatsLabelsDlg> ui_;
    CSeatsMappingDlg* editor_;
    AutoOpenDatabase* database_;
    Velmo2Settings* settings_;
    std::unique_ptr<CPrintPreviewDlg> preview_;
    SeatLabelSizes sizes_;
    SeatLabelGrid grid_;
    std::vector<SeatLabel> labels_;
};
