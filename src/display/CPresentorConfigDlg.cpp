/*
 * Shows the state of a presentation surface and its selected item, and writes each user change
 * straight back to them. bindControls connects the controls once; the handlers look up the
 * selection when they run, so the same connections serve whichever item is selected.
 * UpdateControls goes the other way and fills the controls from the surface. While it runs,
 * updating_ is raised, so that the handlers which filling can set off do not take the displayed
 * values for user input.
 */
#include "display/CPresentorConfigDlg.h"

#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorWnd.h"
#include "display/PresentorPictureFiles.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/CColourPicker.h"
#include "ui_CPresentorConfigDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include <algorithm>
#include <QRegularExpressionValidator>

namespace {

// The position in the table is the border style's number as the item stores it, so the order must
// stay as it is.
constexpr int kBorderIds[] = {CPresentorConfigDlg::BorderNone, CPresentorConfigDlg::BorderLine,
    CPresentorConfigDlg::BorderFrame};
// Indexed by the item's scroll mode number in the same way.
constexpr int kScrollModeIds[] = {CPresentorConfigDlg::ScrollAuto, CPresentorConfigDlg::ScrollNever,
    CPresentorConfigDlg::ScrollAlways};

// What the dialog shows for a scroll setting when no text item is selected.
constexpr int kShownStep = 3;
constexpr int kShownInterval = 70;

} // namespace

int CPresentorConfigDlg::TemplateFor(const QString& languageCode)
{
    return languageCode == QStringLiteral("en") ? kEnglishTemplate : kHebrewTemplate;
}

CPresentorConfigDlg::CPresentorConfigDlg(int templateId, QWidget* parent)
    : CSKDialog(templateId, templateId == kHebrewTemplate, parent), ui_(std::make_unique<Ui::CPresentorConfigDlg>())
{
    ui_->setupUi(body());
    setWindowTitle(tr("Presentation Settings"));
    ui_->passwordEdit->setEchoMode(QLineEdit::Password);
    // The pattern also admits an empty box, and toInt reads that as 0. A minus sign cannot be
    // typed.
    for (QLineEdit* digits : {ui_->scrollStepEdit, ui_->scrollIntervalEdit})
        digits->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), digits));
    // Must follow setupUi, which creates the widgets connected here.
    bindControls();
}

// Defined here, where the Ui class is complete, because unique_ptr needs the full type to delete
// it.
CPresentorConfigDlg::~CPresentorConfigDlg() = default;

bool CPresentorConfigDlg::OnInitDialog()
{
    SetSkin(1);
    for (auto* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    EnableDlgItem(UsbUpdates, false);
    EnableDlgItem(UsbPassword, false);
    UpdateControls();
    return true;
}

void CPresentorConfigDlg::bindControls()
{
    onCommand(Preview, [this] {
        if (surface_)
            surface_->SetFullScreen(true);
    });
    connect(ui_->frameColourButton, &CColourPicker::colourChanged, this, [this](COLORREF colour) {
        if (surface_ && !updating_) {
            surface_->SetBackgroundColor(colour);
            surface_->SetChanged(true); // closing asks before a new colour is lost
        }
    });
    connect(ui_->itemColourButton, &CColourPicker::colourChanged, this, [this](COLORREF colour) {
        if (CPresentorItem_Base* item = selectedItem(); item && !updating_) {
            item->SetBackgroundColor(colour);
            itemChanged();
        }
    });
    // A selected item implies a surface, since selectedItem answers null without one; surface_
    // needs no test of its own.
    connect(ui_->borderColourButton, &CColourPicker::colourChanged, this, [this](COLORREF colour) {
        if (selectedItem() && !updating_)
            surface_->SetSelectedBorderColor(colour);
    });
    // A radio button is chosen by a click, by the keys or by a screen
    // reader's action, and only the last does not click: each applies on
    // being checked.
    const auto onChosen = [this](int id, auto apply) {
        // toggled also reports the button that loses its mark. Testing on makes one choice apply
        // once, not twice.
        connect(qobject_cast<QAbstractButton*>(item(id)), &QAbstractButton::toggled, this, [this, apply](bool on) {
            if (on && !updating_)
                apply();
        });
    };
    for (int style = 0; style < 3; ++style)
        onChosen(kBorderIds[style], [this, style] { setBorderStyle(style); });
    for (int mode = 0; mode < 3; ++mode)
        onChosen(kScrollModeIds[mode], [this, mode] { setScrollMode(mode); });
    for (const bool down : {false, true})
        onChosen(down ? ScrollDown : ScrollUp, [this, down] {
            if (CPresentorItem_RichText* text = selectedText()) {
                text->SetScrollDown(down);
                itemChanged();
            }
        });
    onCommand(Constrain, [this] {
        if (CPresentorItem_Base* item = selectedItem()) {
            item->SetImageConstrain(IsDlgButtonChecked(Constrain) == BST_CHECKED);
            itemChanged();
        }
    });
    onCommand(Stretch, [this] {
        if (CPresentorItem_Base* item = selectedItem()) {
            item->SetImageStretch(IsDlgButtonChecked(Stretch) == BST_CHECKED);
            itemChanged();
        }
    });
    onCommand(LoadPicture, &CPresentorConfigDlg::loadPicture);
    onCommand(ClearPicture, &CPresentorConfigDlg::clearPicture);
    onCommand(FitText, [this] { setFitText(IsDlgButtonChecked(FitText) == BST_CHECKED); });
    onCommand(UsbUpdates, [this] { usbUpdates_ = IsDlgButtonChecked(UsbUpdates) == BST_CHECKED; });
    // textEdited reports typing only, so filling the box in UpdateControls does not come back
    // here. The two below use textChanged, which setText also emits, and therefore test updating_.
    connect(ui_->passwordEdit, &QLineEdit::textEdited, this, [this](const QString& text) { usbPassword_ = text; });
    connect(ui_->scrollStepEdit, &QLineEdit::textChanged, this, &CPresentorConfigDlg::setStepText);
    connect(ui_->scrollIntervalEdit, &QLineEdit::textChanged, this, &CPresentorConfigDlg::setIntervalText);
}

// The item belongs to its node, so the pointer is looked up for each use and not kept.
CPresentorItem_Base* CPresentorConfigDlg::selectedItem() const
{
    PresentorItemNode* node = surface_ ? surface_->FindSelectedNode() : nullptr;
    return node ? node->item.get() : nullptr;
}

// Null when nothing is selected as well as when the selected item is not text, so callers need a
// single test.
CPresentorItem_RichText* CPresentorConfigDlg::selectedText() const
{
    return dynamic_cast<CPresentorItem_RichText*>(selectedItem());
}

void CPresentorConfigDlg::itemChanged()
{
    if (surface_)
        surface_->SetChanged(true);
}

void CPresentorConfigDlg::UpdateControls()
{
    // Stays up until the last control is filled. Without it, showing a text item's step would run
    // setStepText and mark the screen as changed merely because an item was selected.
    updating_ = true;
    CPresentorItem_Base* item = selectedItem();
    CPresentorItem_RichText* text = selectedText();
    for (int id : {ItemColour, LoadPicture, Constrain, Stretch, BorderNone, BorderLine, BorderFrame, BorderColour})
        EnableDlgItem(id, item != nullptr);
    // Clearing is offered only while there is a picture to clear.
    EnableDlgItem(ClearPicture, item && !item->GetBackgroundImage().isNull());
    for (int id : {ScrollAuto, ScrollNever, ScrollAlways, ScrollUp, ScrollDown, ScrollStep, ScrollInterval})
        EnableDlgItem(id, text != nullptr);

    ui_->frameColourButton->SetColour(surface_ ? surface_->GetBackgroundColor() : 0xFFFFFF);
    ui_->itemColourButton->SetColour(item ? item->GetBackgroundColor() : 0xFFFFFF);
    ui_->borderColourButton->SetColour(item ? item->GetBorderColor() : 0);
    CheckDlgButton(Constrain, item && item->GetImageConstrain() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Stretch, item && item->GetImageStretch() ? BST_CHECKED : BST_UNCHECKED);
    // Keeps the index inside the table whatever the item holds: a style of 7 is shown as 2, the
    // frame.
    const int border = item ? std::clamp(item->GetBorderStyle(), 0, 2) : 0;
    CheckDlgButton(kBorderIds[border], BST_CHECKED);

    // The item's ScrollNever is a mode number and fits the table; the dialog's own ScrollNever is
    // the control number 8034 and would not.
    const int mode = text ? std::clamp(text->GetScrollMode(), 0, 2) : int(CPresentorItem_RichText::ScrollNever);
    CheckDlgButton(kScrollModeIds[mode], BST_CHECKED);
    CheckDlgButton(text && text->GetScrollDown() ? ScrollDown : ScrollUp, BST_CHECKED);
    SetDlgItemInt(ScrollStep, text ? text->GetScrollStep() : kShownStep);
    SetDlgItemInt(ScrollInterval, text ? text->GetScrollInterval() : kShownInterval);

    CheckDlgButton(FitText, surface_ && surface_->GetFitText() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(UsbUpdates, usbUpdates_ ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(UsbPassword, usbPassword_);
    updating_ = false;
}

void CPresentorConfigDlg::setBorderStyle(int style)
{
    CPresentorItem_Base* item = selectedItem();
    if (!item)
        return;
    // SetBorder takes style and colour together, so the present colour is passed along to survive
    // the change.
    if (item->GetBorderStyle() != style)
        item->SetBorder(style, item->GetBorderColor());
    itemChanged();
}

void CPresentorConfigDlg::setScrollMode(int mode)
{
    CPresentorItem_RichText* text = selectedText();
    if (!text)
        return;
    text->ChangeScrollMode(mode);
    itemChanged();
}

void CPresentorConfigDlg::setStepText(const QString& typed)
{
    CPresentorItem_RichText* text = selectedText();
    if (!text || updating_)
        return;
    // An emptied box gives a step of 0, as does a number too large for an int.
    text->SetScrollStep(typed.toInt());
    itemChanged();
}

// A typed 0 stays in the box; the item's own floor keeps its timer from
// running flat out.
void CPresentorConfigDlg::setIntervalText(const QString& typed)
{
    CPresentorItem_RichText* text = selectedText();
    if (!text || updating_)
        return;
    text->SetScrollInterval(typed.toInt());
    // Started again only if it was running, so typing an interval does not set a resting text in
    // motion.
    if (text->IsScrolling())
        text->StartScrolling();
    itemChanged();
}

void CPresentorConfigDlg::setFitText(bool fit)
{
    // Choosing the state already in force causes no new layout.
    if (!surface_ || fit == surface_->GetFitText())
        return;
    // Unlike the item handlers, this does not call itemChanged: the designer keeps the choice
    // among its settings when it closes.
    surface_->SetFitText(fit);
    surface_->ApplyDisplayLayout(false, fit);
}

void CPresentorConfigDlg::loadPicture()
{
    CPresentorItem_Base* item = selectedItem();
    if (!item)
        return;
    QImage picture;
    if (!ChoosePresentorPicture(this, picture))
        return;
    item->SetBackgroundImage(picture); // the previous picture goes with the returned copy
    // Set by hand, because UpdateControls is not run after a picture is loaded or cleared.
    EnableDlgItem(ClearPicture, true);
    itemChanged();
}

void CPresentorConfigDlg::clearPicture()
{
    CPresentorItem_Base* item = selectedItem();
    if (!item)
        return;
    item->ClearBackgroundImage(true);
    EnableDlgItem(ClearPicture, false);
    itemChanged();
}
