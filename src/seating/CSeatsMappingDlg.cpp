/*
 * Turns tool buttons, menu commands and messages from the canvas into operations on the canvas's
 * hall, and moves that hall to and from its database row. The canvas holds the objects being
 * edited and the modified flag, while the dialog keeps the name the hall is stored under. The
 * constructor builds the menu and binds the handlers, OnInitDialog brings marks and canvas into
 * step, and a short timer then opens the hall chooser. Database work takes an AutoIncrement guard
 * before calling db(), because the connection is there only while a guard holds it. Printing goes
 * through printout_, which is filled when the preview begins and read again for the pages.
 */
#include "seating/CSeatsMappingDlg.h"

#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "core/SQLiteDatabase.h"
#include "core/SectionTexts.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/FooButton.h"
#include "seating/CLoadMapDlg.h"
#include "seating/CSeatsLabelsDlg.h"
#include "seating/CSeatsMappingConnectSeatDlg.h"
#include "seating/CSeatsMappingWnd.h"
#include "seating/HallRows.h"
#include "seating/SeatPrintPreview.h"
#include "seating/SeatPrintRecords.h"
#include "seating/SeatMapToolPictures.h"
#include "settings/Velmo2Settings.h"
#include "ui/AskToSave.h"
#include "ui/CInputBoxDlg.h"
#include "ui/CMenu.h"
#include "ui/CMenuBarST.h"
#include "ui/CWndMenuST.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/PrintJobName.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/DialogTemplates.h"
#include "ui/ListHelpers.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CSeatsMappingDlg.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr UINT kOpenTimer = 0;
// Zooming in multiplies by this and zooming out divides by it, so the two undo each other within
// the canvas's range: 1.0 goes to 1.2, then 1.44, and one step out gives 1.2 again.
constexpr double kZoomStep = 1.2;
// Loading and saving the window size must use the same name, or the saved size is not found again.
const QString kWindowSizeName = QStringLiteral("seats_mapping");

QString seatText(const char* key) { return Translate(QStringLiteral("SeatMapping"), QString::fromLatin1(key)); }

struct ToolTip {
    int id;
    const char* key;
};
// The table serves twice: for the tips shown on hover and for the accessible names set in
// OnInitDialog. The latter calls item() on each id without a check, so an id added here needs a
// control in the dialog. HelpTool has no entry because its text comes from another section.
constexpr ToolTip kToolTips[] = {
    {CSeatsMappingDlg::AddSeat, "ADD_CHAIR"},
    {CSeatsMappingDlg::AddObject, "OTHER_OBJECT"},
    {CSeatsMappingDlg::DuplicateTool, "DUPLICATE_SEL"},
    {CSeatsMappingDlg::DeleteTool, "DELETE_SEL"},
    {CSeatsMappingDlg::ViewMoveTool, "VIEW_MOVE_TOOL"},
    {CSeatsMappingDlg::ArrowTool, "ARROW_TOOL"},
    {CSeatsMappingDlg::MagnetTool, "MAGNET"},
    {CSeatsMappingDlg::ZoomIn, "MAPPING_ZOOM_IN"},
    {CSeatsMappingDlg::ZoomOut, "MAPPING_ZOOM_OUT"},
    {CSeatsMappingDlg::ZoomToExtents, "ZOOM_TO_EXTENTS"},
    {CSeatsMappingDlg::ZoomFull, "ZOOM_FULL"},
    {CSeatsMappingDlg::ViewReset, "VIEW_RESET"},
    {CSeatsMappingDlg::LoadTool, "LOAD_MAP"},
    {CSeatsMappingDlg::SaveTool, "SAVE_MAP"},
};

const char* toolTipKey(int id)
{
    for (const ToolTip& tip : kToolTips) {
        if (tip.id == id)
            return tip.key;
    }
    // A tool without an entry, such as HelpTool, gives null, and ShowToolTip then closes the old
    // tip without opening another.
    return nullptr;
}

} // namespace

CSeatsMappingDlg::CSeatsMappingDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CSeatsMappingDlg, parent), ui_(std::make_unique<Ui::CSeatsMappingDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(tr("Seats mapping"));
    // Messages from the canvas arrive at the body, while their handlers are registered on the
    // dialog; the filter carries them over.
    body()->installEventFilter(this);
    // Without tracking, Qt reports mouse moves only while a button is held, and the hint would not
    // be refreshed as the pointer passes over the body.
    body()->setMouseTracking(true);
    buildMenu();
    bindTools();
    bindCommands();
    onMessage(WM_SEATSMAP_ADD_CANCELED, [this](WPARAM, LPARAM) -> LRESULT {
        // Either add tool may have been the active one, so both marks are cleared.
        CheckDlgButton(AddSeat, BST_UNCHECKED);
        CheckDlgButton(AddObject, BST_UNCHECKED);
        return 0;
    });
    onMessage(WM_SEATSMAP_CONNECT_SEAT,
        [this](WPARAM, LPARAM object) { return OnConnectSeat(reinterpret_cast<SeatMapObject*>(object)); });
    onMessage(WM_SEATSMAP_CONTEXT_MENU, [this](WPARAM, LPARAM) { return OnCanvasContextMenu(); });
    onMessage(WM_COMMAND, [this](WPARAM, LPARAM) -> LRESULT {
        UpdateHint();
        return 0;
    });
    canvas()->memberName = [this](std::int32_t memberId) {
        // The guard has to outlive the lookup, since names works on the connection it holds open.
        AutoOpenDatabase::AutoIncrement guard(database_);
        SeatMemberNames names(db());
        QString lastName, firstName;
        // An unknown member gives an empty string. The trim drops the separating space when one
        // part is missing: "Levi" with no first name gives "Levi", not "Levi ".
        return names.lookUp(memberId, &lastName, &firstName) ? (lastName + u' ' + firstName).trimmed() : QString();
    };
}

CSeatsMappingDlg::~CSeatsMappingDlg() = default;

CSeatsMappingWnd* CSeatsMappingDlg::canvas() const { return ui_->seatMapCanvas; }

CMenuBarST* CSeatsMappingDlg::menuBar() const { return ui_->menuBar; }

// Setting up -----------------------------------------------------------------

void CSeatsMappingDlg::buildMenu()
{
    // Submenus are filled before they are moved into their parent. The order of the items matters,
    // because other methods reach submenus by position: on the bar, Halls is 0 and Blocks is 1;
    // Load is item 1 of Halls; the letters and the reset command are items 0 and 1 of Blocks. An
    // item inserted ahead of these means changing those positions too.
    CMenu load;
    load.CreatePopupMenu();
    CMenu halls;
    halls.CreatePopupMenu();
    halls.AppendMenu(MF_STRING, NewHallCommand, tr("&New..."));
    halls.AppendMenu(MF_POPUP, std::move(load), tr("&Load"));
    halls.AppendMenu(MF_STRING, SaveCommand, tr("&Save"));
    halls.AppendMenu(MF_STRING, SaveAsCommand, tr("Save &as..."));
    halls.AppendMenu(MF_SEPARATOR);
    halls.AppendMenu(MF_STRING | MF_GRAYED, DeleteCommand, tr("&Delete"));
    halls.AppendMenu(MF_STRING | MF_GRAYED, RenameCommand, tr("&Rename"));

    CMenu letters;
    letters.CreatePopupMenu();
    letters.AppendMenu(MF_STRING, NumbersOnlyCommand, tr("Numbers Only"));
    // The command id carries the block number: block 1 (A) is 30128 + 1 = 30129 and block 26 (Z)
    // is 30154. bindCommands and SetBlockLetters rely on the same sum.
    for (int block = 1; block <= 26; ++block)
        letters.AppendMenu(MF_STRING, NumbersOnlyCommand + block, QString(QChar(u'A' + block - 1)));
    CMenu blocks;
    blocks.CreatePopupMenu();
    blocks.AppendMenu(MF_POPUP, std::move(letters), tr("Add selected seats to a &block"));
    blocks.AppendMenu(MF_STRING, ResetBlockCommand, tr("R&eset block for selected seats"));
    blocks.AppendMenu(MF_SEPARATOR);
    blocks.AppendMenu(MF_STRING, ForceLatinCommand, tr("&Force english letters (A-Z) for blocks"));
    blocks.AppendMenu(MF_STRING, RenumberCommand, tr("Re-&Number all blocks"));

    CMenu map;
    map.CreatePopupMenu();
    map.AppendMenu(MF_STRING, PrintMapFullNamesCommand, mapKindCaption(SeatPrintMode::MapFullNames));
    map.AppendMenu(MF_STRING, PrintMapLastNamesCommand, mapKindCaption(SeatPrintMode::MapLastNames));
    map.AppendMenu(MF_STRING, PrintMapNumbersCommand, mapKindCaption(SeatPrintMode::MapNumbers));
    CMenu list;
    list.CreatePopupMenu();
    list.AppendMenu(MF_STRING, PrintTakenSeatsCommand, tr("taken seats"));
    list.AppendMenu(MF_STRING, PrintEmptySeatsCommand, tr("empty seats"));
    list.AppendMenu(MF_STRING, PrintAllSeatsCommand, tr("all seats"));
    CMenu print;
    print.CreatePopupMenu();
    print.AppendMenu(MF_POPUP, std::move(map), tr("Print seats &map"));
    print.AppendMenu(MF_POPUP, std::move(list), tr("Print seats &list"));
    print.AppendMenu(MF_STRING, PrintLabelsCommand, tr("Print la&bels"));

    CMenu bar;
    bar.CreateMenu();
    bar.AppendMenu(MF_POPUP, std::move(halls), tr("&Halls"));
    bar.AppendMenu(MF_POPUP, std::move(blocks), tr("&Blocks"));
    bar.AppendMenu(MF_POPUP, std::move(print), tr("&Print"));
    bar.AppendMenu(MF_STRING, IDCANCEL, tr("&Close"));
    ui_->menuBar->SetMenu(std::move(bar));
}

void CSeatsMappingDlg::bindTools()
{
    // These tools hold a state that the handlers read back with IsDlgButtonChecked or set with
    // CheckDlgButton, so they must be checkable; the others just fire.
    for (int id : {AddSeat, AddObject, ViewMoveTool, ArrowTool, MagnetTool})
        static_cast<FooButton*>(item(id))->setCheckable(true);
    for (FooButton* button : body()->findChildren<FooButton*>()) {
        // The ctrlId property ties a button to its picture here and to its tip in eventFilter.
        button->SetBitmap(SeatMapToolPicture(button->property("ctrlId").toInt()));
        button->installEventFilter(this);
    }
    onCommand(AddSeat, [this] { pressAddTool(AddSeat, SeatMapObject::Seat); });
    onCommand(AddObject, [this] { pressAddTool(AddObject, SeatMapObject::NamedObject); });
    onCommand(DuplicateTool, [this] { canvas()->DuplicateSelectionBeside(); });
    onCommand(DeleteTool, [this] {
        canvas()->DeleteSelection();
        canvas()->setFocus();
    });
    onCommand(ArrowTool, &CSeatsMappingDlg::selectArrowTool);
    onCommand(ViewMoveTool, &CSeatsMappingDlg::selectViewMoveTool);
    onCommand(MagnetTool, [this] {
        canvas()->SetMagnet(IsDlgButtonChecked(MagnetTool) == BST_CHECKED);
        canvas()->setFocus();
    });
    onCommand(ZoomIn, [this] { zoomTo(canvas()->Zoom() * kZoomStep, false); });
    onCommand(ZoomOut, [this] { zoomTo(canvas()->Zoom() / kZoomStep, false); });
    // Full zoom keeps the pan where it is, while the reset below also brings it back to 0, 0.
    onCommand(ZoomFull, [this] { zoomTo(1.0, false); });
    onCommand(ViewReset, [this] { zoomTo(1.0, true); });
    onCommand(ZoomToExtents, &CSeatsMappingDlg::zoomToExtents);
    onCommand(LoadTool, [this] { chooseHall(true); });
    onCommand(SaveTool, [this] { SaveHall(); });
    onCommand(HelpTool, [] { AfxGetApp()->OnHelp(); });
}

void CSeatsMappingDlg::bindCommands()
{
    onCommand(NewHallCommand, &CSeatsMappingDlg::NewHall);
    onCommand(SaveCommand, [this] { SaveHall(); });
    onCommand(SaveAsCommand, [this] { SaveHallAs(); });
    onCommand(DeleteCommand, &CSeatsMappingDlg::DeleteHall);
    onCommand(RenameCommand, &CSeatsMappingDlg::RenameHall);
    // Block 0 stands for "Numbers Only" and 1 to 26 for the letters. The block is captured by
    // value, so each handler keeps its own number after the loop has moved on.
    for (int block = 0; block <= 26; ++block)
        onCommand(NumbersOnlyCommand + block, [this, block] { canvas()->AssignBlock(std::uint8_t(block)); });
    constexpr std::pair<UINT, SeatPrintMode> printouts[] = {
        {PrintMapNumbersCommand, SeatPrintMode::MapNumbers},
        {PrintMapFullNamesCommand, SeatPrintMode::MapFullNames},
        {PrintMapLastNamesCommand, SeatPrintMode::MapLastNames},
        {PrintAllSeatsCommand, SeatPrintMode::AllSeats},
        {PrintTakenSeatsCommand, SeatPrintMode::TakenSeats},
        {PrintEmptySeatsCommand, SeatPrintMode::EmptySeats},
    };
    for (const auto& [command, mode] : printouts)
        onCommand(command, [this, mode] { PrintHall(mode); });
    onCommand(PrintLabelsCommand, &CSeatsMappingDlg::PrintLabels);
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnPrintPage(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onCommand(ResetBlockCommand, [this] { canvas()->AssignBlock(SeatMapObject::NoBlock); });
    onCommand(RenumberCommand, [this] { canvas()->RenumberBlocks(); });
    onCommand(ForceLatinCommand, [this] {
        CMenu& menu = ui_->menuBar->GetMenu();
        // The new state is the opposite of the present mark. While the editor is open the menu
        // mark is where this choice is kept; OnCancel copies it to the settings.
        const bool forced = !(menu.GetMenuState(ForceLatinCommand, MF_BYCOMMAND) & MF_CHECKED);
        menu.GetSubMenu(1).CheckMenuItem(ForceLatinCommand, forced ? MF_CHECKED : MF_UNCHECKED);
        SetBlockLetters(forced);
    });
}

bool CSeatsMappingDlg::OnInitDialog()
{
    SetSkin(1);
    setProperty(CWndMenuST::kWindowProperty, 1); // its menus share the menu bar's look
    {
        // The guard ends with this block; RefreshHallsMenu below takes one of its own.
        AutoOpenDatabase::AutoIncrement guard(database_);
        if (SQLite::Database::IsOpen(db()))
            LoadWindowSize(this, kWindowSizeName, db());
    }
    ui_->menuBar->SetStartColor(backgroundColor());
    ui_->menuBar->SetRightToLeft(isRightToLeft());
    ui_->menuBar->RedrawBar();
    // The tools are pictures: a screen reader names them as their tips do.
    for (const ToolTip& tip : kToolTips)
        item(tip.id)->setAccessibleName(seatText(tip.key));
    // "?" says nothing read aloud.
    const QString help = Translate(QStringLiteral("MainWindow"), QStringLiteral("HELP"));
    item(HelpTool)->setAccessibleName(help);
    item(HelpTool)->setToolTip(help);
    // The button's mark and the canvas's state are separate, so both are set here to start in
    // agreement.
    canvas()->SetMagnet(true);
    CheckDlgButton(MagnetTool, BST_CHECKED);
    CheckDlgButton(ArrowTool, BST_CHECKED);
    RefreshHallsMenu();
    enableHallItems(false);
    const bool forceLatin = AfxGetApp()->settings.SeatMapping_Force_AZ;
    ui_->menuBar->GetMenu().GetSubMenu(1).CheckMenuItem(ForceLatinCommand, forceLatin ? MF_CHECKED : MF_UNCHECKED);
    // Setting the mark does not change the letters by itself; this call rewrites the menu captions
    // and tells the canvas.
    SetBlockLetters(forceLatin);
    layoutBody();
    // The chooser is modal, so opening it here would hold up OnInitDialog until it closed. The
    // timer lets the dialog finish its setup first.
    SetTimer(kOpenTimer, 100);
    return true;
}

void CSeatsMappingDlg::OnTimer(UINT id)
{
    if (id != kOpenTimer)
        return;
    // The timer repeats, and it would fire again while the modal chooser runs, opening a second
    // one; it is stopped before the chooser opens.
    KillTimer(kOpenTimer);
    // No question about saving is asked here, since the editor has just opened.
    chooseHall(false);
}

void CSeatsMappingDlg::resizeEvent(QResizeEvent* event)
{
    CSKDialog::resizeEvent(event);
    // A minimized window has no useful size to lay out from; the resize on restoring does the
    // work.
    if (!isMinimized())
        layoutBody();
}

void CSeatsMappingDlg::layoutBody()
{
    const int width = body()->width();
    const int height = body()->height();
    // The canvas keeps its position and takes what the other rows leave. For a body of 800 by 600
    // it becomes 787 by 488, the menu bar 800 by 21, and the status line starts at y 576. A change
    // to the height of the rows above or below must be matched in the 112.
    canvas()->resize(width - 13, height - 112);
    ui_->menuBar->resize(width, 21);
    ui_->statusLabel->setGeometry(6, height - 24, width - 13, 20);
}

bool CSeatsMappingDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == body()) {
        // The canvas speaks to its parent, the body of this dialog.
        if (WindowMessageEvent::from(event)) {
            // The event is sent, not posted, so it is handled before this returns to the sender.
            // Returning true keeps the body from handling it a second time.
            QCoreApplication::sendEvent(this, event);
            return true;
        }
        // Once the pointer leaves a tool for the body, this puts the hint back in the status line,
        // where ShowToolTip had written the tip.
        if (event->type() == QEvent::MouseMove)
            UpdateHint();
    } else if (event->type() == QEvent::Enter) {
        if (auto* button = qobject_cast<FooButton*>(watched))
            ShowToolTip(button->property("ctrlId").toInt());
    } else if (event->type() == QEvent::Leave && qobject_cast<FooButton*>(watched)) {
        // A tip left behind would stand beside the next one, or beside a seat's name.
        CloseToolTip();
    }
    return CSKDialog::eventFilter(watched, event);
}

// Tools ---------------------------------------------------------------------

void CSeatsMappingDlg::pressAddTool(int tool, std::uint8_t kind)
{
    // The press has already toggled the button, so an unchecked button means that the user
    // switched the tool off.
    if (IsDlgButtonChecked(tool) != BST_CHECKED) {
        canvas()->EndAddMode();
        return;
    }
    canvas()->hall().selection.clear();
    canvas()->Redraw();
    canvas()->SetAddMode(true, kind);
    // The two add tools exclude each other, and the canvas has one add mode with one kind, so the
    // other button must not stay down.
    CheckDlgButton(tool == AddSeat ? AddObject : AddSeat, BST_UNCHECKED);
    UpdateHint();
}

void CSeatsMappingDlg::selectArrowTool()
{
    // Both marks are set outright instead of trusting the toggle: pressing the tool already chosen
    // would otherwise clear its own mark. NewHall and LoadHall also call this with no button
    // pressed at all.
    CheckDlgButton(ArrowTool, BST_CHECKED);
    CheckDlgButton(ViewMoveTool, BST_UNCHECKED);
    canvas()->SetViewMoving(false);
    UpdateHint();
    canvas()->setFocus();
}

void CSeatsMappingDlg::selectViewMoveTool()
{
    CheckDlgButton(ViewMoveTool, BST_CHECKED);
    CheckDlgButton(ArrowTool, BST_UNCHECKED);
    canvas()->SetViewMoving(true);
    UpdateHint();
    canvas()->setFocus();
}

void CSeatsMappingDlg::zoomTo(double zoom, bool resetPan)
{
    canvas()->SetZoom(zoom); // the canvas keeps it within its range
    if (resetPan)
        canvas()->SetPan(0, 0);
    // The fonts are updated after the zoom is set and before the redraw, so the drawing does not
    // use fonts left from the previous zoom.
    canvas()->UpdateFonts();
    canvas()->Redraw();
    canvas()->setFocus();
}

void CSeatsMappingDlg::zoomToExtents()
{
    // An empty hall has no extents to fit, so the view is reset instead.
    if (canvas()->hall().objects.empty()) {
        zoomTo(1.0, true);
        return;
    }
    HallBounds bounds;
    // Called just for the bounds it works out; the blob it returns is dropped.
    WriteHallBlob(canvas()->hall().objects, &bounds);
    canvas()->FitToRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
    canvas()->setFocus();
}

void CSeatsMappingDlg::SetBlockLetters(bool forceLatin)
{
    // Hebrew letters need both the "he" interface language and the force option off; in any other
    // case the blocks get Latin letters.
    const bool hebrew = !forceLatin && AfxGetApp()->languageCode == QStringLiteral("he");
    const SeatLetterSet letters = hebrew ? SeatLetterSet::Hebrew : SeatLetterSet::Latin;
    CMenu blocks = ui_->menuBar->GetMenu().GetSubMenu(1).GetSubMenu(0);
    // The items keep their command ids and change just their captions, so the bindings stay valid.
    // The loop starts at 1 to leave "Numbers Only" alone.
    for (int block = 1; block <= 26; ++block)
        blocks.ModifyMenu(NumbersOnlyCommand + block, MF_BYCOMMAND, NumbersOnlyCommand + block,
            SeatBlockLetter(std::uint8_t(block), letters));
    canvas()->SetBlockLetters(letters);
}

// Canvas requests -----------------------------------------------------------

LRESULT CSeatsMappingDlg::OnConnectSeat(SeatMapObject* object)
{
    // The result tells the canvas whether the object was changed: 1 after an accepted edit, 0 when
    // there was no object or the user cancelled.
    if (!object)
        return 0;
    if (!object->isSeat()) {
        CInputBoxDlg box(this);
        if (box.Show(seatText("ENTER_OBJECT_NAME"), QString(), object->name.value_or(QString())) != IDOK)
            return 0;
        object->name = box.value;
        return 1;
    }
    CSeatsMappingConnectSeatDlg binding(this, database_);
    binding.memberId = object->memberId;
    binding.lastName = object->name.value_or(QString());
    binding.firstName = object->firstName.value_or(QString());
    if (binding.DoModal() != IDOK)
        return 0;
    // A seat holds either a member or a free name, not both. Member 12 with no names stores 12 and
    // resets both names. Last name "Levi" with an empty first name stores NoMember, "Levi" and an
    // empty string.
    if (binding.lastName.isEmpty() && binding.firstName.isEmpty()) {
        object->memberId = binding.memberId;
        object->name.reset();
        object->firstName.reset();
    } else {
        object->memberId = SeatMapObject::NoMember;
        object->name = binding.lastName;
        object->firstName = binding.firstName;
    }
    return 1;
}

LRESULT CSeatsMappingDlg::OnCanvasContextMenu()
{
    // This is the Blocks menu of the menu bar itself, shown at the pointer, so what is changed on
    // it here shows on the bar as well.
    CMenu blocks = ui_->menuBar->GetMenu().GetSubMenu(1);
    const bool nothingSelected = canvas()->hall().selection.empty();
    if (nothingSelected) {
        // Adding to a block and resetting it, at positions 0 and 1, act on the selection and are
        // grayed without one. Renumbering and the letter choice concern the whole hall and stay
        // enabled.
        blocks.EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED);
        blocks.EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED);
    }
    const UINT flags = isRightToLeft() ? TPM_RIGHTALIGN | TPM_LAYOUTRTL : TPM_LEFTALIGN;
    const QPoint at = QCursor::pos();
    blocks.TrackPopupMenu(flags | TPM_RIGHTBUTTON, at.x(), at.y(), this);
    // TrackPopupMenu returns once the menu has closed. The items must then be enabled again, or
    // they would stay gray on the menu bar after seats are selected.
    if (nothingSelected) {
        blocks.EnableMenuItem(0, MF_BYPOSITION | MF_ENABLED);
        blocks.EnableMenuItem(1, MF_BYPOSITION | MF_ENABLED);
    }
    return 0;
}

void CSeatsMappingDlg::UpdateHint()
{
    // The first state that applies wins: moving the view, then adding, then a single selected
    // object. With nothing or several objects selected the status line is emptied.
    const auto& selection = canvas()->hall().selection;
    int state = HintNone;
    if (canvas()->IsViewMoving())
        state = HintViewMoving;
    else if (canvas()->IsAddMode())
        state = HintAdding;
    else if (selection.size() == 1)
        state = selection.front()->isSeat() ? HintOneSeat : HintOneObject;
    // This runs on each mouse move over the body, so an unchanged state must not rewrite the text
    // or pull the focus to the canvas.
    if (state == hint_)
        return;
    hint_ = state;
    // Indexed by the Hint values from HintNone to HintOneObject, so the order must follow that
    // enum. HintStale, being -1, is not a valid index and is not among the states computed above.
    static const char* const keys[] = {nullptr, "VIEW_MOVING", "ADD_CONTINUITY", "HANDLES_DUPLICATE", "HANDLES_RESIZE"};
    SetDlgItemText(Status, keys[state] ? seatText(keys[state]) : QString());
    canvas()->setFocus();
}

void CSeatsMappingDlg::CloseToolTip()
{
    // toolTip_ is a QPointer and turns null if the balloon has been destroyed in the meantime, so
    // a tip that went away by itself is not touched.
    if (toolTip_)
        toolTip_->closeBalloon();
    toolTip_.clear();
}

QWidget* CSeatsMappingDlg::toolTip() const { return toolTip_.data(); }

void CSeatsMappingDlg::ShowToolTip(int toolId)
{
    // The pointer back on the tool whose tip stands (from over the tip, where
    // the tip closing gave it back): the same tip again would blink for ever.
    if (toolTip_ && toolTip_->isVisible() && toolTipTool_ == toolId)
        return;
    CloseToolTip();
    toolTipTool_ = toolId;
    if (const char* key = toolTipKey(toolId)) {
        const QString tip = seatText(key);
        SetDlgItemText(Status, tip);
        QWidget* button = item(toolId);
        const unsigned options = isRightToLeft() ? unsigned(CBalloonHelp::unRTL_LAYOUT) : 0u;
        // Pointing at the tool's top edge, the tip stands above the tool and
        // not over the pointer on it, which would leave the tool for the tip.
        const QPoint topEdge(button->geometry().center().x(), button->geometry().top());
        // The point is in the coordinates of the button's parent, which is why that parent is
        // passed and not the button.
        toolTip_ = CBalloonHelp::LaunchBalloon(
            QString(), tip, topEdge, IDI_INFORMATION, options, button->parentWidget(), QString(), 5000);
    }
    // The status line may now show the tip instead of the hint. HintStale equals no computed
    // state, so the next UpdateHint writes its text even if the state is the same as before.
    hint_ = HintStale;
}

// Closing -------------------------------------------------------------------

void CSeatsMappingDlg::OnCancel()
{
    // The question comes first, so that backing out leaves the dialog open with neither the window
    // size nor the letter choice stored.
    if (!ConfirmSaveChanges())
        return;
    {
        AutoOpenDatabase::AutoIncrement guard(database_);
        if (SQLite::Database::IsOpen(db()))
            SaveWindowSize(this, kWindowSizeName, db());
    }
    AfxGetApp()->settings.SeatMapping_Force_AZ
        = ui_->menuBar->GetMenu().GetMenuState(ForceLatinCommand, MF_BYCOMMAND) & MF_CHECKED;
    EndDialog(IDCANCEL);
}

// Halls ---------------------------------------------------------------------

bool CSeatsMappingDlg::ConfirmSaveChanges()
{
    // Callers go on only when this returns true; an unmodified hall passes without a question.
    if (!canvas()->IsModified())
        return true;
    return AskToSaveBeforeGoingOn(this, [this] { return SaveHall(); });
}

// A name already taken is the ordinary cause; a full disk or a file that
// takes no write is told as such, as no other name would be stored either.
void CSeatsMappingDlg::showHallNameError() { ShowSaveFailureBox(this, seatText("HALL_NAME_ERROR")); }

void CSeatsMappingDlg::showHallNotStored() { ShowSaveFailureBox(this, global("SAVE_FAILED")); }

// Callers ask again under each guard instead of keeping the pointer, which is good only as long as
// the guard lives.
SQLite::Database* CSeatsMappingDlg::db() const { return database_ ? database_->GetDatabase() : nullptr; }

StoredHall CSeatsMappingDlg::storedForm() const
{
    StoredHall hall;
    // The blob and the bounds come from one call, so the row's bounds describe the same objects as
    // its blob.
    canvas()->SerializeHall(&hall.blob, &hall.bounds);
    return hall;
}

bool CSeatsMappingDlg::SaveHall()
{
    // A hall without a name has no row to update, so it has to be named and inserted.
    if (hallName_.isEmpty())
        return SaveHallAs();
    AutoOpenDatabase::AutoIncrement guard(database_);
    if (!SQLite::Database::IsOpen(db()))
        return false;
    const StoredHall hall = storedForm();
    const HallUpdate updated = UpdateHallRow(db(), hallName_, hall.blob, hall.bounds);
    // A failed write is reported and ends the save, whereas a missing row is not an error and
    // leads to an insert below.
    if (updated == HallUpdate::Failed) {
        showHallNotStored();
        return false;
    }
    if (updated == HallUpdate::NoSuchHall) {
        // It was deleted meanwhile: stored anew under its name.
        if (!InsertHallRow(db(), hallName_, hall.blob, hall.bounds)) {
            showHallNameError();
            return false;
        }
        // An update leaves the list of names as it was; an insert adds one, so the Load menu is
        // rebuilt here.
        RefreshHallsMenu();
    }
    // The flag is cleared only after the row is written. After a failed save the hall still counts
    // as modified, and ConfirmSaveChanges asks again.
    canvas()->SetModified(false);
    hallStored_ = true;
    return true;
}

bool CSeatsMappingDlg::SaveHallAs()
{
    CInputBoxDlg box(this);
    if (box.Show(seatText("ENTER_HALL_NAME"), QString(), QString()) != IDOK)
        return false;
    const QString name = CleanHallName(box.value);
    // A name that is empty after cleaning is treated like a cancelled box: nothing is stored, and
    // the caller sees false.
    if (name.isEmpty())
        return false;
    AutoOpenDatabase::AutoIncrement guard(database_);
    if (!SQLite::Database::IsOpen(db()))
        return false;
    const StoredHall hall = storedForm();
    // This inserts and does not update, so a name already in use is refused instead of replacing
    // the other hall.
    if (!InsertHallRow(db(), name, hall.blob, hall.bounds)) {
        showHallNameError();
        return false;
    }
    // Taken over only after the insert has succeeded; a failure leaves the hall under its former
    // name.
    hallName_ = name;
    canvas()->SetModified(false);
    RefreshHallsMenu();
    hallStored_ = true;
    return true;
}

void CSeatsMappingDlg::RenameHall()
{
    if (hallName_.isEmpty())
        return;
    CInputBoxDlg box(this);
    if (box.Show(seatText("ENTER_HALL_NAME"), QString(), hallName_) != IDOK)
        return;
    const QString name = CleanHallName(box.value);
    if (name.isEmpty())
        return;
    AutoOpenDatabase::AutoIncrement guard(database_);
    if (!SQLite::Database::IsOpen(db()))
        return;
    // Changes the name of the row alone. Unsaved edits on the canvas are not written, and the
    // modified flag stays as it is.
    if (!RenameHallRow(db(), hallName_, name)) {
        showHallNameError();
        return;
    }
    RefreshHallsMenu();
    hallName_ = name;
}

void CSeatsMappingDlg::DeleteHall()
{
    if (!hallStored_)
        return;
    if (!CMessageBoxDlg::AskBeforeLoss(this, seatText("DELETE_HALL_PROMPT")))
        return;
    AutoOpenDatabase::AutoIncrement guard(database_);
    if (!DeleteHallRow(db(), hallName_)) {
        showHallNotStored();
        return;
    }
    // The objects stay on the canvas. With the name cleared, the next save asks for a new one.
    hallName_.clear();
    RefreshHallsMenu();
    enableHallItems(false);
}

void CSeatsMappingDlg::NewHall()
{
    if (!ConfirmSaveChanges())
        return;
    canvas()->ClearHall();
    // Without a name, the next SaveHall goes to SaveHallAs and cannot overwrite the hall edited
    // before.
    hallName_.clear();
    enableHallItems(false);
    hallStored_ = false;
    selectArrowTool();
}

void CSeatsMappingDlg::LoadHall(const QString& name)
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    const auto stored = ReadHallRow(db(), name);
    // With no row of that name the canvas keeps its objects, but the name is cleared, so a later
    // save asks for one.
    if (!stored) {
        hallName_.clear();
        enableHallItems(false);
        return;
    }
    canvas()->ClearHall();
    const auto objects = ReadHallBlob(stored->blob);
    if (!objects) {
        hallName_.clear();
        enableHallItems(false);
        return;
    }
    for (const SeatMapObject& object : *objects)
        canvas()->hall().append(object);
    zoomTo(1.0, true);
    hallName_ = name;
    enableHallItems(true);
    const HallBounds& b = stored->bounds;
    // Bounds of all zeros give no rectangle to fit, and the view stays at zoom 1.0 with no pan, as
    // set above. Bounds such as 0, 0, 400, 300 are fitted to the canvas.
    if (b.left != 0 || b.top != 0 || b.right != 0 || b.bottom != 0)
        canvas()->FitToRect(b.left, b.top, b.right, b.bottom);
    hallStored_ = true;
    selectArrowTool();
}

void CSeatsMappingDlg::RefreshHallsMenu()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    if (!SQLite::Database::IsOpen(db()))
        return;
    CMenu load = ui_->menuBar->GetMenu().GetSubMenu(0).GetSubMenu(1);
    // The items after a deleted one move up, so deleting position 0 until none is left clears the
    // menu.
    while (load.GetMenuItemCount() > 0)
        load.DeleteMenu(0, MF_BYPOSITION);
    hallMenuNames_.clear();
    for (const QString& name : StoredHallNames(db())) {
        const UINT command = FirstHallCommand + UINT(hallMenuNames_.size());
        // Ids 40000 to 49999 belong to halls, so the third hall gets 40002. Halls beyond the
        // 10,000th are left out of the menu but can still be reached by LoadHall.
        if (command >= HallCommandLimit)
            break;
        load.AppendMenu(MF_STRING, command, name);
        hallMenuNames_ << name;
        // The handler keeps the command id, not the name, and looks the name up when it runs, so
        // it follows the list of the latest refresh.
        onCommand(int(command), [this, command] {
            // Copied before the question about saving: the save may store a new hall and rebuild
            // hallMenuNames_, after which the same index could mean another hall.
            const QString chosen = hallMenuNames_.value(int(command - FirstHallCommand));
            if (ConfirmSaveChanges())
                LoadHall(chosen);
        });
    }
}

void CSeatsMappingDlg::chooseHall(bool askToSave)
{
    if (askToSave && !ConfirmSaveChanges())
        return;
    QString chosen;
    {
        // The guard spans the modal chooser, which works on this connection until it closes. Only
        // the chosen name leaves the block; LoadHall takes its own guard.
        AutoOpenDatabase::AutoIncrement guard(database_);
        if (!SQLite::Database::IsOpen(db()))
            return;
        CLoadMapDlg chooser(this, db());
        if (chooser.DoModal() != IDOK)
            return;
        chosen = chooser.chosenName;
    }
    LoadHall(chosen);
}

void CSeatsMappingDlg::enableHallItems(bool enable)
{
    CMenu halls = ui_->menuBar->GetMenu().GetSubMenu(0);
    for (UINT command : {DeleteCommand, RenameCommand})
        halls.EnableMenuItem(command, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

// Printing ---------------------------------------------------------------------

QString CSeatsMappingDlg::mapKindCaption(SeatPrintMode mode)
{
    switch (mode) {
    case SeatPrintMode::MapFullNames:
        return tr("with full names");
    case SeatPrintMode::MapLastNames:
        return tr("with last names");
    case SeatPrintMode::MapNumbers:
        return tr("with blocks and numbers");
    default:
        // The list printouts have no map kind, so their caption is empty.
        return QString();
    }
}

void CSeatsMappingDlg::PrintHall(SeatPrintMode mode)
{
    // Set before the preview opens, because OnBeginPrinting reads the mode to choose the records.
    printout_.mode = mode;
    if (!preview_)
        preview_ = MakeSeatPrintPreview(this);
    // The three maps of a hall share their title: the menu's words tell them apart.
    preview_->SetDocumentName(DocumentHolding(SeatPrintoutTitle(mode, hallName_), mapKindCaption(mode)));
    preview_->DoModal();
}

void CSeatsMappingDlg::PrintLabels()
{
    CSeatsLabelsDlg labels(this, database_);
    labels.DoModal();
}

void CSeatsMappingDlg::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    // Without the database the last run's records stand.
    if (!SQLite::Database::IsOpen(db()))
        return;
    SeatMemberNames names(db());
    printout_.records = CollectSeatPrintRecords(canvas()->hall(), printout_.mode, names, &printout_.bounds);
    // The letters and the hall name are copied along with the records, so the pages are drawn from
    // printout_ and not from the canvas.
    printout_.letters = canvas()->hall().letters;
    printout_.hallName = hallName_;
    // Comes last because the page preparation reads the printout filled above.
    PreparePages(dc, info);
}

void CSeatsMappingDlg::PreparePages(CDC* dc, CPrintInfo* info)
{
    // OnPrintPage passes the same printout and the same report settings; the two calls must agree,
    // or the pages drawn would not match the pages prepared.
    PrepareSeatPages(dc, info, printout_, AfxGetApp()->settings.DefaultReportSettings);
}

void CSeatsMappingDlg::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    DrawSeatPage(dc, info, printout_, AfxGetApp()->settings.DefaultReportSettings);
}
