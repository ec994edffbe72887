/*
 * Carries the outgoing mail account between the page's controls and a settings object. Loading
 * fills the controls from m_settings; TakeInto reads them back into whichever object it is given,
 * and SaveToSettings aims it at m_settings before storing the secrets.
 */
#include "shell/CSettingsPageEmail.h"

#include "settings/Velmo2Settings.h"
#include "platform/LeadingNumber.h"
#include "ui_CSettingsPageEmail.h"

#include <QRegularExpressionValidator>

CSettingsPageEmail::CSettingsPageEmail(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent)
    : CSettingsPage(SettingsPageTemplates::Email, database, settings, parent),
      ui_(std::make_unique<Ui::CSettingsPageEmail>())
{
    ui_->setupUi(body());
    // At most nine digits, so the largest entry, 999999999, still fits a 32-bit integer; an empty
    // field is accepted too.
    ui_->maxAddressesEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), ui_->maxAddressesEdit));
}

CSettingsPageEmail::~CSettingsPageEmail() = default;

void CSettingsPageEmail::LoadFromSettings()
{
    const Velmo2Settings& s = *m_settings;
    SetDlgItemText(Address, s.EmailAccAddress);
    SetDlgItemText(DisplayName, s.EmailAccDisplayName);
    SetDlgItemText(UserName, s.EmailAccUserName);
    SetDlgItemText(Password, s.EmailAccPwd);
    SetDlgItemText(Server, s.EmailAccSmtp);
    // A stored port of 0 or below is shown as 25.
    SetDlgItemInt(Port, s.EmailAccSmtpPort > 0 ? s.EmailAccSmtpPort : 25);
    CheckDlgButton(Secure, s.EmailAccSmtpSecure ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(MaxAddresses, s.EmailMaxAddresses);
}

bool CSettingsPageEmail::SaveToSettings()
{
    // The values must be in m_settings before its secrets are stored, and they stay there even
    // when that storing fails.
    TakeInto(*m_settings);
    return m_settings->StoreSecrets() == SecretStore::Status::Ok;
}

void CSettingsPageEmail::TakeInto(Velmo2Settings& s)
{
    s.EmailAccAddress = GetDlgItemText(Address).trimmed();
    s.EmailAccDisplayName = GetDlgItemText(DisplayName).trimmed();
    s.EmailAccUserName = GetDlgItemText(UserName).trimmed();
    // Not trimmed like its neighbours: a space at either end may belong to the password.
    s.EmailAccPwd = GetDlgItemText(Password);
    s.EmailAccSmtp = GetDlgItemText(Server).trimmed();
    // A text that is not a number is 0, which means the standard port.
    const qint32 port = LeadingInteger(GetDlgItemText(Port));
    s.EmailAccSmtpPort = port > 0 ? port : 25;
    s.EmailAccSmtpSecure = IsDlgButtonChecked(Secure);
    // Unlike the port, a 0 here is kept as it is.
    s.EmailMaxAddresses = LeadingInteger(GetDlgItemText(MaxAddresses));
}
