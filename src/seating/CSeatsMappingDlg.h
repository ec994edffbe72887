// The seat map editor: the canvas with a menu bar, a row of tools and a
// status line. It turns tools and menu commands into canvas operations,
// binds seats and names objects when the canvas asks, keeps halls by name
// in seats_mapping and chooses the letters of the blocks.
#pragma once

#include "seating/SeatPrintout.h"
#include "ui/CSKDialog.h"

#include <QPointer>

#include <memory>

namespace Ui {
class CSeatsMappingDlg;
}
class AutoOpenDatabase;
namespace SQLite {
class Database;
}
struct StoredHall;
class CMenuBarST;
class CSeatsMappingWnd;
struct SeatMapObject;
class CBalloonHelp;
class CDC;
struct CPrintInfo;
class CPrintPreviewDlg;

class CSeatsMappingDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        Canvas = 1217,
        MenuBar = 1226,
        Status = 1394,
        AddSeat = 1004,
        AddObject = 1002,
        DuplicateTool = 1094,
        DeleteTool = 1086,
        ViewMoveTool = 1458,
        ArrowTool = 1026,
        MagnetTool = 1211,
        ZoomIn = 1472,
        ZoomOut = 1473,
        ZoomToExtents = 1470,
        ZoomFull = 1471,
        ViewReset = 1460,
        LoadTool = 1191,
        SaveTool = 1337,
        HelpTool = 57670,
    };
    enum Command : UINT {
        NewHallCommand = 30108,
        SaveCommand = 30127,
        SaveAsCommand = 30126,
        DeleteCommand = 30103,
        RenameCommand = 30122,
        NumbersOnlyCommand = 30128, // then 30129-30154 for the blocks A-Z
        ResetBlockCommand = 30121,
        ForceLatinCommand = 30157,
        RenumberCommand = 30123,
        PrintMapFullNamesCommand = 30114,
        PrintMapLastNamesCommand = 30115,
        PrintMapNumbersCommand = 30116,
        PrintTakenSeatsCommand = 30119,
        PrintEmptySeatsCommand = 30110,
        PrintAllSeatsCommand = 30109,
        PrintLabelsCommand = 30164,
        FirstHallCommand = 40000,
        HallCommandLimit = 50000,
    };
    enum Hint { HintStale = -1, HintNone, HintViewMoving, HintAdding, HintOneSeat, HintOneObject };

    CSeatsMappingDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CSeatsMappingDlg() override;

    CSeatsMappingWnd* canvas() const;
    CMenuBarST* menuBar() const;
    QString hallName() const { return hallName_; }
    bool isHallStored() const { return hallStored_; }
    int hintState() const { return hint_; }

    bool ConfirmSaveChanges();
    bool SaveHall();
    bool SaveHallAs();
    void RenameHall();
    void DeleteHall();
    void NewHall();
    void LoadHall(const QString& name);
    void RefreshHallsMenu();
    void SetBlockLetters(bool forceLatin);

    // Prints the hall in one of its six forms through the print preview.
    void PrintHall(SeatPrintMode mode);
    // Opens the seat labels dialog for the hall.
    void PrintLabels();
    // The preview once a printout was asked for; kept for the next ones.
    CPrintPreviewDlg* printPreview() const { return preview_.get(); }
    const SeatPrintout& printout() const { return printout_; }
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void PreparePages(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);

    LRESULT OnConnectSeat(SeatMapObject* object);
    LRESULT OnCanvasContextMenu();
    void UpdateHint();
    // The tool's tip, in place of any tip shown before; one tip at a time.
    void ShowToolTip(int toolId);
    void CloseToolTip();
    // The tool tip standing now, or null.
    QWidget* toolTip() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override { } // Enter does not close the editor
    void OnCancel() override;
    void OnTimer(UINT id) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    // The words of the map's menu for each of its three kinds ("with full names").
    static QString mapKindCaption(SeatPrintMode mode);
    void bindTools();
    void bindCommands();
    void pressAddTool(int tool, std::uint8_t kind);
    void selectArrowTool();
    void selectViewMoveTool();
    void zoomTo(double zoom, bool resetPan);
    void zoomToExtents();
    void chooseHall(bool askToSave);
    void enableHallItems(bool enable);
    void showHallNameError();
    void showHallNotStored();
    void layoutBody();
    // The connection while a guard holds it; null otherwise.
    SQLite::Database* db() const;
    StoredHall storedForm() const;

    std::unique_ptr<Ui::CSeatsMappingDlg> ui_;
    AutoOpenDatabase* database_;
    QString hallName_;
    bool hallStored_ = false;
    int hint_ = HintStale;
    QPointer<CBalloonHelp> toolTip_;
    int toolTipTool_ = 0; // the tool whose tip that is
    QStringList hallMenuNames_;
    SeatPrintout printout_;
    std::unique_ptr<CPrintPreviewDlg> preview_;
};
