/*
 * Lays the generated form into the dialog's body; when the dialog opens, sets the skin, the title
 * and an OK button in the background's colour.
 */
#include "calendar_window/CVEKDetails.h"

#include "platform/widgets/CButtonST.h"
#include "ui_CVEKDetails.h"

CVEKDetails::CVEKDetails(QWidget* parent) : CSKDialog(DialogTemplates::CVEKDetails, parent), ui_(std::make_unique<Ui::CVEKDetails>())
{
    ui_->setupUi(body());
}

CVEKDetails::~CVEKDetails() = default;

bool CVEKDetails::OnInitDialog()
{
    SetSkin(1);
    SetWindowText(tr("Details about the perpetual Hebrew calendar"));
    ui_->okButton->SetFaceColor(backgroundColor());
    return true;
}
