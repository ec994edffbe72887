/*
 * Lets the user edit the signature and its side: opening the dialog copies both from the
 * application settings into the controls, and OK copies them back before the base class takes
 * over.
 */
#include "letters/CLetterSignatureDlg.h"

#include "app/CVelmo2App.h"
#include "platform/widgets/CButtonST.h"
#include "settings/Velmo2Settings.h"
#include "ui_CLetterSignatureDlg.h"

#include <algorithm>

CLetterSignatureDlg::CLetterSignatureDlg(QWidget* parent)
    : CSKDialog(DialogTemplates::CLetterSignatureDlg, parent), ui_(std::make_unique<Ui::CLetterSignatureDlg>()),
      settings_(&AfxGetApp()->settings)
{
    ui_->setupUi(body());
    setWindowTitle(tr("Signature"));
}

CLetterSignatureDlg::~CLetterSignatureDlg() = default;

bool CLetterSignatureDlg::OnInitDialog()
{
    SetSkin(1);
    for (int id : {int(IDOK), int(IDCANCEL)})
        static_cast<CButtonST*>(item(id))->SetFaceColor(backgroundColor());
    SetDlgItemText(Signature, settings_->Letter_Signature);
    // The stored alignment is an offset from LeftAligned, so the three ids must stay consecutive:
    // 2 gives 1017 + 2 = 1019, RightAligned. Clamping keeps an out-of-range setting on one of the
    // three.
    CheckDlgButton(LeftAligned + std::clamp(settings_->Letter_Signature_Align, 0, 2), BST_CHECKED);
    return true;
}

void CLetterSignatureDlg::OnOK()
{
    settings_->Letter_Signature = GetDlgItemText(Signature);
    for (int id : {LeftAligned, CenterAligned, RightAligned}) {
        if (IsDlgButtonChecked(id))
            settings_->Letter_Signature_Align = id - LeftAligned;
    }
    CSKDialog::OnOK();
}
