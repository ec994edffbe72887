#include "shell/CPasswordSettingsDlg.h"

#include "ui/CMessageBoxDlg.h"
#include "core/LanguageDocument.h"
#include "settings/Velmo2Settings.h"
#include "platform/LeadingNumber.h"
#include "ui/DialogTemplates.h"
#include "shell/SaveSettingsOrTell.h"
#include "ui_CPasswordSettingsDlg.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Stands for the stored password in both fields: it cannot be typed, so
// fields that still hold it were left alone and the password stays.
const QString unchangedPassword = QStringLiteral("\x01\x01\x01\x01\x01\x01\x01\x01");

} // namespace

CPasswordSettingsDlg::CPasswordSettingsDlg(QWidget* parent)
    : CSKDialog(DialogTemplates::CPasswordSettingsDlg, parent), ui_(std::make_unique<Ui::CPasswordSettingsDlg>())
{
    ui_->setupUi(body());
    ui_->idleSecondsEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), ui_->idleSecondsEdit));
}

CPasswordSettingsDlg::~CPasswordSettingsDlg() = default;

QString CPasswordSettingsDlg::PasswordProblem(const QString& password, const QString& confirmation)
{
    if (password != confirmation)
        return Translate(QStringLiteral("Security"), QStringLiteral("ASK_PASSWORD_DO_NOT_MATCH"));
    if (password != unchangedPassword && password.trimmed() != password)
        return Translate(QStringLiteral("Security"), QStringLiteral("PASSWORD_BLANKS"));
    return {};
}

bool CPasswordSettingsDlg::OnInitDialog()
{
    SetSkin(1);
    // The stored password is a hash and is never shown; the fields stand for it.
    const bool hasPassword = settings && settings->HasIdlePassword();
    SetDlgItemText(Password, hasPassword ? unchangedPassword : QString());
    SetDlgItemText(Confirmation, hasPassword ? unchangedPassword : QString());
    SetDlgItemText(IdleSeconds, QString::number(settings ? settings->IdleTimeOut : 0));
    return true;
}

void CPasswordSettingsDlg::OnOK()
{
    const QString password = GetDlgItemText(Password);
    const QString confirmation = GetDlgItemText(Confirmation);
    const QString problem = PasswordProblem(password, confirmation);
    if (!problem.isEmpty()) {
        CMessageBoxDlg(nullptr).Show(problem, QString(), CMessageBoxDlg::Ok);
        SetDlgItemText(Confirmation, QString());
        item(Confirmation)->setFocus();
        return;
    }
    if (settings) {
        const Velmo2Settings before = *settings;
        settings->IdleTimeOut = LeadingInteger(GetDlgItemText(IdleSeconds));
        if (password != unchangedPassword)
            settings->SetIdlePassword(password);
        // A password that is not stored would leave the program open at the
        // next start: OK must not pretend otherwise.
        if (!SaveSettingsOrTell(this)) {
            *settings = before;
            return;
        }
    }
    EndDialog(IDOK);
}
