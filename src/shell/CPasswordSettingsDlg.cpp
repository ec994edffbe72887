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
    ShowDlgItem(CurrentPassword, hasPassword);
    ui_->currentPasswordLabel->setVisible(hasPassword);
    SetDlgItemText(Password, hasPassword ? unchangedPassword : QString());
    SetDlgItemText(Confirmation, hasPassword ? unchangedPassword : QString());
    SetDlgItemText(IdleSeconds, QString::number(settings ? settings->IdleTimeOut : 0));
    return true;
}

bool CPasswordSettingsDlg::changesSettings(const QString& password, int idleSeconds) const
{
    return password != unchangedPassword || idleSeconds != settings->IdleTimeOut;
}

void CPasswordSettingsDlg::refuse(const QString& why, int field, bool emptyIt)
{
    CMessageBoxDlg(nullptr).Show(why, QString(), CMessageBoxDlg::Ok);
    auto* edit = static_cast<QLineEdit*>(item(field));
    if (emptyIt)
        edit->clear();
    edit->setFocus();
    edit->selectAll();
}

void CPasswordSettingsDlg::OnOK()
{
    const QString password = GetDlgItemText(Password);
    const QString confirmation = GetDlgItemText(Confirmation);
    const int idleSeconds = LeadingInteger(GetDlgItemText(IdleSeconds));
    if (settings && settings->HasIdlePassword() && changesSettings(password, idleSeconds)
        && !settings->CheckIdlePassword(GetDlgItemText(CurrentPassword))) {
        refuse(Translate(QStringLiteral("Security"), QStringLiteral("CURRENT_PASSWORD_WRONG")), CurrentPassword, true);
        return;
    }
    if (const QString problem = PasswordProblem(password, confirmation); !problem.isEmpty()) {
        refuse(problem, Confirmation, true);
        return;
    }
    if (idleSeconds > 0 && idleSeconds < ShortestIdleSeconds) {
        refuse(Translate(QStringLiteral("Security"), QStringLiteral("IDLE_TIME_TOO_SHORT")), IdleSeconds, false);
        return;
    }
    if (settings) {
        const Velmo2Settings before = *settings;
        settings->IdleTimeOut = idleSeconds;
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
