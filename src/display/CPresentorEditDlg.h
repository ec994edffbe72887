// The presentation designer: the display surface in a scrolling frame at the
// chosen design resolution, text and picture items added, arranged and
// removed, their text edited and their properties set beside them, screens
// kept by name, and the full-screen show started from here. The main window
// opens it on a connection that it holds open for the designer's whole life.
#pragma once

#include "display/PresentorScreens.h"
#include "ui/CMenu.h"
#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CPresentorEditDlg;
}
namespace SQLite {
class Database;
}
class CMenuBarST;
class CPresentorConfigDlg;
class CPresentorRichEditDlg;
class CPresentorWnd;
class CPresentorWnd_Scroll;
class QComboBox;

class CPresentorEditDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        Resolution = 8018,
        AddImage = 8023,
        AddText = 8024,
        Remove = 8029,
        Frame = 8044,
        Preview = 8045,
        Settings = 8046,
        MenuBar = 8051,
    };
    enum Command : UINT {
        PropertiesCommand = 30800,
        EditTextCommand = 30801,
        RemoveCommand = 30802,
        BringToFrontCommand = 30803,
        SendToBackCommand = 30805,
        NewCommand = 30806,
        SaveCommand = 30807,
        SaveAsCommand = 30808,
        DeleteCommand = 30809,
        RenameCommand = 30810,
        CalendarCommand = 30811,
    };
    static constexpr QSize kMinimumSize {600, 400};
    static constexpr const char* kFitTextSetting = "presentor_fit_text_for_resolution";

    // The connection is not owned and stays open while the designer lives.
    CPresentorEditDlg(QWidget* parent, SQLite::Database* database);
    ~CPresentorEditDlg() override;

    CPresentorWnd* surface() const { return surface_.get(); }
    CPresentorWnd_Scroll* surfaceFrame() const;
    CMenuBarST* menuBar() const;
    QComboBox* resolutionBox() const;
    CMenu& itemMenu() { return itemMenu_; }
    CPresentorConfigDlg* properties() const { return properties_.get(); }
    PresentorScreens& screens() { return screens_; }

    // The part of the surface the frame shows, in surface coordinates.
    QRect VisiblePart() const;
    void AddTextItem();
    void AddImageItem();
    // The entry of the resolution list the user chose.
    void OnResolutionSelected(int index);

    // The item menu at the pointer: entries enabled for the selection, the
    // chosen command carried out and returned (0 for none).
    int ShowItemMenu();
    void EnableItemMenuEntries();
    void OnItemMenuCommand(UINT command);
    void EditItemText();
    void ShowItemProperties();

    // Before New, Load and closing: true when the command may go on.
    bool ConfirmSaveChanges();
    bool SavePresentation();
    bool SavePresentationAs();
    void LoadPresentation(const QString& name);
    void NewPresentation();
    void RenamePresentation();
    void DeletePresentation();
    void RefreshLoadMenu();

protected:
    bool OnInitDialog() override;
    void OnOK() override { closeDesigner(IDOK); }
    void OnCancel() override { closeDesigner(IDCANCEL); }
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void bindCommands();
    void layoutBody();
    void closeDesigner(int result);
    void enableScreenCommands();
    void placePropertiesBesideSelection();
    QRect propertiesFrame() const;
    CMenu loadMenu();

    std::unique_ptr<Ui::CPresentorEditDlg> ui_;
    SQLite::Database* db_;
    std::unique_ptr<CPresentorWnd> surface_;
    PresentorScreens screens_;
    CMenu itemMenu_;
    std::unique_ptr<CPresentorConfigDlg> properties_;
    std::unique_ptr<CPresentorRichEditDlg> textEditor_;
};
