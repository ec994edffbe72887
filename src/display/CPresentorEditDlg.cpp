/*
 * Runs the presentation designer: a surface in a scrolling frame, the menus around it and the
 * dialogs that edit the selected item. Commands and window messages are bound once in the
 * constructor; the surface's messages reach them through the event filter on the body. Saving,
 * loading, renaming and deleting go to screens_, after which the Load menu and the enabled
 * commands are brought up to date. Whatever would replace or close the present screen passes
 * ConfirmSaveChanges first. The settings dialog works on the same surface and is told whenever the
 * selection changes.
 */
#include "display/CPresentorEditDlg.h"

#include "app/CVelmo2App.h"
#include "calendar_window/CVEKDlg.h"
#include "core/LanguageDocument.h"
#include "core/SettingsTable.h"
#include "display/CPresentorConfigDlg.h"
#include "display/CPresentorItem_Image.h"
#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorRichEditDlg.h"
#include "display/CPresentorWnd.h"
#include "display/CPresentorWnd_Scroll.h"
#include "display/DesignResolutions.h"
#include "display/PresentorPictureFiles.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/WindowPlacement.h"
#include "ui/AskToSave.h"
#include "ui/CMenuBarST.h"
#include "ui/CWndMenuST.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CRichTextBox.h"
#include "ui/DialogTemplates.h"
#include "ui_CPresentorEditDlg.h"

#include <QCursor>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>

namespace {

// What a new item looks like until the user changes it.
constexpr COLORREF kNewItemBackground = 0xFFFFFF;
constexpr COLORREF kNewItemBorder = 0x808080;
// A line all round: the frame's light edges vanish on the white screen.
constexpr int kNewItemBorderStyle = CPresentorItem_Base::BorderLine;
// The same interval and step as the settings dialog shows when no text item is selected.
constexpr int kNewTextInterval = 70;
constexpr int kNewTextStep = 3;

} // namespace

// screens_ is given the surface's address, so surface_ must be declared before it: members are
// initialised in order of declaration, not in the order written here.
CPresentorEditDlg::CPresentorEditDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CPresentorEditDlg, parent), ui_(std::make_unique<Ui::CPresentorEditDlg>()),
      db_(database), surface_(std::make_unique<CPresentorWnd>()), screens_(database, surface_.get(), this)
{
    ui_->setupUi(body());
    setWindowTitle(tr("Presentation"));
    // The surface and its frame take the focus: a reader hears what they are.
    surface_->setAccessibleName(tr("Presentation screen"));
    surfaceFrame()->setAccessibleName(surface_->accessibleName());
    // The surface now has a Qt parent as well as its unique_ptr. The destructor therefore deletes
    // it explicitly, before the body gets to delete its children.
    surface_->setParent(body());
    surface_->hide();
    body()->installEventFilter(this);
    buildMenus();
    bindCommands();
}

CPresentorEditDlg::~CPresentorEditDlg()
{
    // The order matters. The settings dialog holds a plain pointer to the surface and goes first;
    // the frame then lets go of the surface, and only after that is it deleted. Deleting a widget
    // takes it off its parent's list, so Qt does not delete it a second time.
    properties_.reset();
    textEditor_.reset();
    surfaceFrame()->SetContent(nullptr);
    surface_.reset();
}

CPresentorWnd_Scroll* CPresentorEditDlg::surfaceFrame() const { return ui_->surfaceFrame; }
CMenuBarST* CPresentorEditDlg::menuBar() const { return ui_->menuBar; }
QComboBox* CPresentorEditDlg::resolutionBox() const { return ui_->resolutionCombo; }

// Setting up -----------------------------------------------------------------

void CPresentorEditDlg::buildMenus()
{
    // Left empty here; RefreshLoadMenu fills it. loadMenu finds it by position, as entry 1 of the
    // first menu on the bar, so an entry placed before it or before Actions would make that lookup
    // miss.
    CMenu load;
    load.CreatePopupMenu();
    CMenu actions;
    actions.CreatePopupMenu();
    actions.AppendMenu(MF_STRING, NewCommand, tr("&New..."));
    actions.AppendMenu(MF_POPUP, std::move(load), tr("&Load"));
    actions.AppendMenu(MF_STRING, SaveCommand, tr("&Save"));
    actions.AppendMenu(MF_STRING, SaveAsCommand, tr("Save &As..."));
    actions.AppendMenu(MF_STRING, DeleteCommand, tr("&Delete"));
    actions.AppendMenu(MF_STRING, RenameCommand, tr("&Rename"));
    CMenu bar;
    bar.CreateMenu();
    bar.AppendMenu(MF_POPUP, std::move(actions), tr("&Actions"));
    bar.AppendMenu(MF_STRING, CalendarCommand, tr("Open &Calendar"));
    ui_->menuBar->SetMenu(std::move(bar));

    // Built once and kept; only the enabled state of its entries is set again each time it opens.
    itemMenu_.CreatePopupMenu();
    itemMenu_.AppendMenu(MF_STRING, SendToBackCommand, tr("Send To Back"));
    itemMenu_.AppendMenu(MF_STRING, BringToFrontCommand, tr("Bring To Front"));
    itemMenu_.AppendMenu(MF_SEPARATOR);
    itemMenu_.AppendMenu(MF_STRING, EditTextCommand, tr("Edit Text"));
    itemMenu_.AppendMenu(MF_STRING, PropertiesCommand, tr("Properties"));
    itemMenu_.AppendMenu(MF_SEPARATOR);
    itemMenu_.AppendMenu(MF_STRING, RemoveCommand, tr("Remove"));
}

void CPresentorEditDlg::bindCommands()
{
    onCommand(AddText, &CPresentorEditDlg::AddTextItem);
    onCommand(AddImage, &CPresentorEditDlg::AddImageItem);
    onCommand(Remove, [this] { surface_->DeleteSelectedItem(); });
    onCommand(Settings, &CPresentorEditDlg::ShowItemProperties);
    onCommand(Preview, [this] { surface_->SetFullScreen(true); });
    connect(ui_->resolutionCombo, &QComboBox::activated, this, &CPresentorEditDlg::OnResolutionSelected);

    // A false answer keeps the present screen, so unsaved work is not replaced unasked.
    onCommand(NewCommand, [this] {
        if (ConfirmSaveChanges())
            NewPresentation();
    });
    onCommand(SaveCommand, [this] { SavePresentation(); });
    onCommand(SaveAsCommand, [this] { SavePresentationAs(); });
    onCommand(DeleteCommand, &CPresentorEditDlg::DeletePresentation);
    onCommand(RenameCommand, &CPresentorEditDlg::RenamePresentation);
    onCommand(CalendarCommand, [this] { CVEKDlg::OpenShaded(this); });

    onMessage(WM_PRESENTOR_ITEM_MENU, [this](WPARAM, LPARAM) -> LRESULT {
        ShowItemMenu();
        return 0;
    });
    onMessage(WM_PRESENTOR_EDIT_ITEM, [this](WPARAM, LPARAM) -> LRESULT {
        EditItemText();
        return 0;
    });
    // The settings dialog does not exist until it is first asked for; when created, it reads the
    // selection itself.
    onMessage(WM_PRESENTOR_SELECTION_CHANGED, [this](WPARAM, LPARAM) -> LRESULT {
        if (properties_)
            properties_->UpdateControls();
        return 0;
    });
    // Escape leaves the full-screen view and does nothing else; outside that view it is ignored
    // here.
    onMessage(WM_PRESENTOR_SHOW_ESCAPE, [this](WPARAM, LPARAM) -> LRESULT {
        if (surface_->IsFullScreen())
            surface_->SetFullScreen(false);
        return 0;
    });
}

bool CPresentorEditDlg::OnInitDialog()
{
    setFrameButtons(false, true, true);
    SetSkin(1);
    setProperty(CWndMenuST::kWindowProperty, 1); // its menus share the menu bar's look
    setMinimumSize(kMinimumSize);
    for (auto* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    ui_->menuBar->SetStartColor(backgroundColor());
    ui_->menuBar->SetRightToLeft(isRightToLeft());
    ui_->menuBar->RedrawBar();

    CPresentorWnd_Scroll* frame = surfaceFrame();
    frame->SetBackgroundColor(backgroundColor());
    surface_->setGeometry(0, 0, 800, 600);
    surface_->CreateHandles();
    frame->SetContent(surface_.get());
    frame->setFrameShape(QFrame::Box);
    frame->setFocusPolicy(Qt::StrongFocus);
    frame->setFocus();

    ui_->resolutionCombo->addItems(DesignResolutionList());
    ui_->resolutionCombo->setCurrentIndex(0);

    // Off unless the stored setting is exactly 1, the value closeDesigner writes for on.
    const bool fit = GetSettingInt(QString::fromLatin1(kFitTextSetting), 0) == 1;
    // The layout is applied only when the stored choice differs from the surface's present one.
    if (fit != surface_->GetFitText()) {
        surface_->SetFitText(fit);
        surface_->ApplyDisplayLayout(false, fit);
    }
    surface_->SetDriveWatch(true);
    // Needs the menu bar that buildMenus set in the constructor, and screens_ to supply the names.
    RefreshLoadMenu();
    enableScreenCommands();
    layoutBody();
    return true;
}

void CPresentorEditDlg::resizeEvent(QResizeEvent* event)
{
    CSKDialog::resizeEvent(event);
    // The size of a minimised window is no measure for the layout, so the controls stay where they
    // were.
    if (!isMinimized())
        layoutBody();
}

// Positions are distances from the body's right and bottom edges. In a body of 800 by 600 the
// frame becomes 779 by 502 with its top left corner kept, the button row sits at y 566, and the OK
// button at x 715.
void CPresentorEditDlg::layoutBody()
{
    const int cx = body()->width();
    const int cy = body()->height();
    ui_->menuBar->resize(cx, 21);
    const QRect frame = GetDlgItemRect(Frame);
    MoveDlgItem(Frame, QRect(frame.topLeft(), QSize(cx - 21, cy - 98)));
    const int y = cy - 34;
    for (const auto& [id, x] : {std::pair {int(Settings), 11}, {int(Preview), 90}, {IDOK, cx - 85}})
        MoveDlgItem(id, QRect(QPoint(x, y), GetDlgItemRect(id).size()));
}

// The surface speaks to the frame, which passes it on to this dialog's body.
bool CPresentorEditDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The message is delivered to this dialog at once, where the onMessage handlers are, and stops
    // at the body. Other events take the ordinary way.
    if (watched == body() && WindowMessageEvent::from(event)) {
        QCoreApplication::sendEvent(this, event);
        return true;
    }
    return CSKDialog::eventFilter(watched, event);
}

// Enter never closes the designer.
void CPresentorEditDlg::keyPressEvent(QKeyEvent* event)
{
    // Both the main and the keypad key are accepted here, so the base dialog does not see them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    CSKDialog::keyPressEvent(event);
}

// Items -----------------------------------------------------------------------

QRect CPresentorEditDlg::VisiblePart() const
{
    const CPresentorWnd_Scroll* frame = surfaceFrame();
    // The part of the surface in sight, in the surface's own coordinates. A viewport of 700 by 500
    // over a surface of 800 by 600, scrolled by 50 and 30, gives 700 by 500 at (50, 30). A surface
    // smaller than the viewport limits the result to its own size.
    const QRect shown = QRect(QPoint(0, 0), frame->viewport()->size()) & QRect(QPoint(0, 0), surface_->size());
    return shown.translated(frame->horizontalScrollBar()->value(), frame->verticalScrollBar()->value());
}

void CPresentorEditDlg::AddTextItem()
{
    // The place is worked out from the part in sight, so a new text does not land where the user
    // has scrolled away from.
    const QRect r = NewTextItemRect(VisiblePart());
    surface_->AddRichTextItem(r.x(), r.y(), r.width(), r.height(), QString(), kNewItemBackground, kNewTextInterval,
        kNewTextStep, CPresentorItem_RichText::ScrollAutomatic, false, kNewItemBorderStyle, kNewItemBorder);
}

void CPresentorEditDlg::AddImageItem()
{
    QImage picture;
    if (!ChoosePresentorPicture(this, picture))
        return;
    const QRect visible = VisiblePart();
    // Each side is limited on its own: a picture of 2000 by 300 in a visible part of 700 by 500
    // gets an item of 700 by 300.
    surface_->AddImageItem(0, 0, std::min(picture.width(), visible.width()), std::min(picture.height(), visible.height()),
        picture, kNewItemBackground, true, true, kNewItemBorderStyle, kNewItemBorder);
}

void CPresentorEditDlg::OnResolutionSelected(int index)
{
    const QSize size = ParseDesignResolution(ui_->resolutionCombo->itemText(index));
    // An entry that does not parse as a size changes nothing, and no question is asked.
    if (!size.isValid())
        return;
    // The answer decides only whether the items are scaled. Any answer but Yes still changes the
    // resolution.
    const bool scale = CMessageBoxDlg(this).Show(
                           Translate(QStringLiteral("Presentor"), QStringLiteral("RESOLUTION_STRETCH_CONFIRM")),
                           QString(), CMessageBoxDlg::YesNo)
        == IDYES;
    // The view returns to the origin before the size changes, and the scroll bars are worked out
    // again once the new size is set.
    CPresentorWnd_Scroll* frame = surfaceFrame();
    frame->horizontalScrollBar()->setValue(0);
    frame->verticalScrollBar()->setValue(0);
    surface_->SetResolution(size.width(), size.height(), scale);
    frame->UpdateScrollBars();
}

void CPresentorEditDlg::EnableItemMenuEntries()
{
    PresentorItemNode* node = surface_->FindSelectedNode();
    // False for a missing node as well as for an item of another kind, so Edit Text is offered for
    // text items only.
    const bool text = node && dynamic_cast<CPresentorItem_RichText*>(node->item.get());
    const auto enable = [this](UINT command, bool on) {
        itemMenu_.EnableMenuItem(command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(SendToBackCommand, node);
    enable(BringToFrontCommand, node);
    enable(EditTextCommand, text);
    // Available without a selection too, because the settings dialog also covers the screen's own
    // background and text fitting.
    enable(PropertiesCommand, true);
    enable(RemoveCommand, node);
}

int CPresentorEditDlg::ShowItemMenu()
{
    // The menu outlives each showing, so its entries still carry the state of the last selection
    // until this runs.
    EnableItemMenuEntries();
    // TPM_RETURNCMD hands the chosen command back as the result and sends no command message,
    // which is why OnItemMenuCommand is called directly. A menu closed without a choice returns 0,
    // which matches no case there.
    UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
    if (isRightToLeft())
        flags |= TPM_RIGHTALIGN | TPM_LAYOUTRTL;
    const QPoint at = QCursor::pos();
    const int chosen = itemMenu_.TrackPopupMenu(flags, at.x(), at.y(), this);
    OnItemMenuCommand(UINT(chosen));
    return chosen;
}

void CPresentorEditDlg::OnItemMenuCommand(UINT command)
{
    switch (command) {
    case PropertiesCommand:
        ShowItemProperties();
        break;
    case EditTextCommand:
        EditItemText();
        break;
    case RemoveCommand:
        surface_->DeleteSelectedItem();
        break;
    case BringToFrontCommand:
        surface_->BringSelectedToFront();
        break;
    case SendToBackCommand:
        surface_->SendSelectedToBack();
        break;
    default:
        break;
    }
}

void CPresentorEditDlg::EditItemText()
{
    PresentorItemNode* node = surface_->FindSelectedNode();
    auto* text = node ? dynamic_cast<CPresentorItem_RichText*>(node->item.get()) : nullptr;
    // A double click or command can arrive with no text selected, or before the item has its text
    // box; then no editor opens.
    if (!text || !text->GetRichTextBox())
        return;
    // Held in a member, so the editor lasts until the next edit replaces it or the destructor
    // releases it.
    textEditor_ = std::make_unique<CPresentorRichEditDlg>(this);
    textEditor_->text = text->GetRichTextBox()->GetRtf();
    // The editor works on its own copy of the RTF, so leaving it without OK keeps the item as it
    // was.
    if (textEditor_->DoModal() != IDOK)
        return;
    text->SetRtf(textEditor_->text);
    surface_->SetChanged(true);
}

void CPresentorEditDlg::ShowItemProperties()
{
    // The form is chosen by language at the first opening only. Later calls show the same dialog
    // again with the present selection.
    if (!properties_) {
        properties_ = std::make_unique<CPresentorConfigDlg>(
            CPresentorConfigDlg::TemplateFor(AfxGetApp()->languageCode), this);
        properties_->SetSurface(surface_.get());
        properties_->Create();
        properties_->CenterWindow();
    }
    properties_->SetSurface(surface_.get());
    properties_->UpdateControls();
    // Placed before they show: closed a moment ago, they would be taken for
    // still mapped and moved by a frame the window manager no longer draws.
    placePropertiesBesideSelection();
    properties_->showNormal();
    properties_->raise();
}

void CPresentorEditDlg::placePropertiesBesideSelection()
{
    QWidget* item = surface_->GetSelectedWindow();
    if (!item)
        return;
    // The item where the screen shows it: Qt's record of the designer's place
    // may still be the one before the window manager placed it (or placed it
    // again), and the settings would open over the item by that difference.
    TakePlaceFromServer(this);
    const QRect itemRect(item->mapToGlobal(QPoint(0, 0)), item->size());
    const QRect dialogRect = propertiesFrame();
    // A dialog that does not cover the item stays where it is, so a place the user gave it is kept
    // when possible.
    if (!itemRect.intersects(dialogRect))
        return;
    QScreen* shown = screen();
    const QRect screenRect = shown ? shown->availableGeometry() : QRect();
    // The designer's title stays in sight, so the user can still take the designer.
    const QRect title(frameGeometry().topLeft(), QSize(frameGeometry().width(), geometry().top() - frameGeometry().top()));
    // Without a place that suits the item, the screen and the title, the dialog is centred
    // instead.
    if (const std::optional<QPoint> beside = PlaceBesideItem(dialogRect, itemRect, screenRect, title))
        properties_->PlaceFrameAt(*beside); // not centred again once mapped
    else
        properties_->CenterWindow();
}

// The settings' frame on the screen. Before the window manager has framed
// them, their frame is reckoned with the margins it gave the designer: placed
// by their bare size, a frame beside the item would overlap it by its margins.
QRect CPresentorEditDlg::propertiesFrame() const
{
    const QWindow* shown = properties_->windowHandle();
    // The frame can be asked for only once the window is really on the screen; being visible to Qt
    // is not enough, hence the test for exposure.
    if (properties_->isVisible() && shown && shown->isExposed())
        return FrameOnScreen(properties_.get());
    // If a designer of 1000 by 700 measures 1008 by 732 with its frame, the margins are 8 and 32,
    // and settings of 300 by 400 are reckoned as 308 by 432. expandedTo keeps a negative
    // difference from shrinking them.
    const QSize margins = FrameOnScreen(this).size() - size();
    return QRect(properties_->frameGeometry().topLeft(), properties_->size() + margins.expandedTo(QSize(0, 0)));
}

// Screens ---------------------------------------------------------------------

bool CPresentorEditDlg::ConfirmSaveChanges()
{
    // True means the caller may go on; an unchanged screen gets there without a question.
    if (!surface_->IsChanged())
        return true;
    return AskToSaveBeforeGoingOn(this, [this] { return SavePresentation(); });
}

bool CPresentorEditDlg::SavePresentation()
{
    // Read before saving, because the save can give the screen its name. Only a screen that had
    // none adds an entry to the Load menu; saving a named one leaves the list alone.
    const bool unnamed = screens_.currentName().isEmpty();
    const bool saved = screens_.SavePresentation();
    if (saved && unnamed)
        RefreshLoadMenu();
    enableScreenCommands();
    return saved;
}

bool CPresentorEditDlg::SavePresentationAs()
{
    const bool saved = screens_.SavePresentationAs();
    // Saving under another name can add an entry even when the screen already had one, so the menu
    // is refreshed after every success.
    if (saved)
        RefreshLoadMenu();
    enableScreenCommands();
    return saved;
}

// Does not ask about unsaved changes; the caller must have passed ConfirmSaveChanges, as the Load
// menu's handler does.
void CPresentorEditDlg::LoadPresentation(const QString& name)
{
    screens_.LoadPresentation(name);
    enableScreenCommands();
}

void CPresentorEditDlg::NewPresentation()
{
    screens_.NewPresentation();
    enableScreenCommands();
}

void CPresentorEditDlg::RenamePresentation()
{
    // The menu follows only a rename that took place, while the commands are set again either way.
    if (screens_.RenamePresentation())
        RefreshLoadMenu();
    enableScreenCommands();
}

void CPresentorEditDlg::DeletePresentation()
{
    if (screens_.DeletePresentation())
        RefreshLoadMenu();
    enableScreenCommands();
}

// Goes by position: Actions is entry 0 of the bar and Load is entry 1 of Actions, as buildMenus
// lays them out.
CMenu CPresentorEditDlg::loadMenu() { return ui_->menuBar->GetMenu().GetSubMenu(0).GetSubMenu(1); }

void CPresentorEditDlg::RefreshLoadMenu()
{
    CMenu menu = loadMenu();
    screens_.RefreshLoadMenu(menu);
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        // Commands run on in menu order, so the third name has kFirstLoadCommand + 2.
        const UINT command = UINT(PresentorScreens::kFirstLoadCommand + i);
        onCommand(int(command), [this, command] {
            // The name is looked up when the entry is chosen, since a later refresh may put
            // another name under the same command. It is also read before the question: saving an
            // unnamed screen rebuilds this menu, and the command could then stand for a different
            // screen.
            const QString name = loadMenu().GetMenuString(command, MF_BYCOMMAND);
            if (ConfirmSaveChanges())
                LoadPresentation(name);
        });
    }
}

void CPresentorEditDlg::enableScreenCommands()
{
    CMenu actions = ui_->menuBar->GetMenu().GetSubMenu(0);
    // One state for both commands, asked of screens_ after every operation that may change which
    // screen is current.
    const UINT state = screens_.canRenameOrDelete() ? MF_ENABLED : MF_GRAYED;
    actions.EnableMenuItem(RenameCommand, MF_BYCOMMAND | state);
    actions.EnableMenuItem(DeleteCommand, MF_BYCOMMAND | state);
}

void CPresentorEditDlg::closeDesigner(int result)
{
    // A false answer leaves the designer open with nothing stored or hidden.
    if (!ConfirmSaveChanges())
        return;
    // Text fitting is remembered as a program setting, written only when the designer really
    // closes and read back in OnInitDialog.
    SetSettingInt(QString::fromLatin1(kFitTextSetting), surface_->GetFitText() ? 1 : 0);
    // Hidden, not destroyed, so it can be shown again with this designer.
    if (properties_)
        properties_->hide();
    EndDialog(result);
}
