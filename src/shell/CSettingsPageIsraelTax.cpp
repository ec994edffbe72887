#include "shell/CSettingsPageIsraelTax.h"

#include "core/LanguageDocument.h"
#include "platform/widgets/CButtonST.h"
#include "receipts/IsraelTaxApiConfig.h"
#include "receipts/OAuthCallbackListener.h"
#include "receipts/PostResultToWindow.h"
#include "settings/Velmo2Settings.h"
#include "ui/CMessageBoxDlg.h"
#include "ui_CSettingsPageIsraelTax.h"

#include <QDateTime>
#include <QDesktopServices>
#include "core/SectionTexts.h"

using Api = IsraelTaxDonationsApiHelper;

CSettingsPageIsraelTax::CSettingsPageIsraelTax(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent)
    : CSettingsPage(SettingsPageTemplates::IsraelTax, database, settings, parent),
      ui_(std::make_unique<Ui::CSettingsPageIsraelTax>())
{
    ui_->setupUi(body());
    onCommand(Grant, &CSettingsPageIsraelTax::OnGrantAccess);
    onCommand(Reset, &CSettingsPageIsraelTax::OnResetAccess);
    onMessage(TokenResult, [this](WPARAM wParam, LPARAM) {
        OnTokenResult(TakePostedResult<Api::OAuthAccessTokenResponseData>(wParam));
        return LRESULT(0);
    });
}

// The listener goes first, so that no callback can start an exchange after
// the pending one is cancelled; a reply still on its way finds no page.
CSettingsPageIsraelTax::~CSettingsPageIsraelTax()
{
    StopCallbackServer();
    std::lock_guard lock(m_pendingLock);
    if (m_pending)
        m_pending->cancel = true;
    m_pending.reset();
}

bool CSettingsPageIsraelTax::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    UpdateGrantButton();
    UpdateStatus();
    return true;
}

// The sign-in waits from Grant access until the token reply: the listener
// stops taking connections as soon as it has the code, while the exchange of
// that code is still on its way.
bool CSettingsPageIsraelTax::isListening() const
{
    return m_listener && (m_listener->IsListening() || m_listener->CodeTaken());
}

bool CSettingsPageIsraelTax::refreshExpired() const
{
    const qint64 expiry = m_settings->IsraelTaxSettings.RefreshTokenExpiresIn;
    return expiry > 0 && QDateTime::currentSecsSinceEpoch() >= expiry;
}

void CSettingsPageIsraelTax::UpdateGrantButton()
{
    if (!m_settings)
        return;
    EnableDlgItem(Grant,
        IsraelTaxApiConfig::Load().isSetUp()
            && (m_settings->IsraelTaxSettings.DonationsAccessToken.isEmpty() || refreshExpired()));
}

void CSettingsPageIsraelTax::UpdateStatus()
{
    if (!m_settings)
        return;
    // Without the authority's address or the client id there is nothing to sign in to.
    const char* key = !IsraelTaxApiConfig::Load().isSetUp()              ? "ITA_TAX_STATUS_NOT_SET_UP"
        : isListening()                                                  ? "ITA_TAX_STATUS_WAITING"
        : refreshExpired()                                               ? "ITA_TAX_STATUS_EXPIRED"
        : !m_settings->IsraelTaxSettings.DonationsRefreshToken.isEmpty() ? "ITA_TAX_STATUS_AUTHORIZED"
                                                                         : "ITA_TAX_STATUS_NONE";
    SetDlgItemText(Status, settingsText(key));
}

void CSettingsPageIsraelTax::tell(const char* key)
{
    CMessageBoxDlg(this).Show(settingsText(key), QString(), CMessageBoxDlg::Ok);
}

void CSettingsPageIsraelTax::OnGrantAccess()
{
    if (!IsraelTaxApiConfig::Load().isSetUp())
        return;
    if (!StartCallbackServer()) {
        tell("ITA_TAX_PORT_TAKEN");
        return;
    }
    const QUrl address(Api::AuthorizationUrl(m_state));
    const bool opened = OpenBrowser ? OpenBrowser(address) : QDesktopServices::openUrl(address);
    if (!opened) {
        StopCallbackServer();
        UpdateStatus();
        tell("ITA_TAX_BROWSER_FAILED");
    }
}

void CSettingsPageIsraelTax::OnResetAccess()
{
    if (!m_settings)
        return;
    IsraelTaxSettings& tax = m_settings->IsraelTaxSettings;
    tax.DonationsAccessToken.clear();
    tax.DonationsRefreshToken.clear();
    tax.StoreTokens();
    UpdateGrantButton();
    UpdateStatus();
}

// A sign-in already waiting keeps its listener and its state; a new one gets
// a fresh state. False when the port cannot be bound: nothing is kept then.
bool CSettingsPageIsraelTax::StartCallbackServer()
{
    if (m_listener && m_listener->IsListening())
        return true;
    // One whose code is taken hears no redirect any more: a new sign-in needs a new listener.
    StopCallbackServer();
    const QString state = OAuthCallbackListener::NewState();
    auto listener
        = std::make_unique<OAuthCallbackListener>(state, [this](const QString& code) { ExchangeCode(code); });
    if (!listener->Start(IsraelTaxApiConfig::Load().callbackPort)) {
        UpdateStatus();
        return false;
    }
    m_state = state;
    m_listener = std::move(listener);
    UpdateStatus();
    return true;
}

void CSettingsPageIsraelTax::StopCallbackServer()
{
    if (m_listener)
        m_listener->Stop();
    m_listener.reset();
    m_state.clear();
}

// Runs on the listener's thread.
void CSettingsPageIsraelTax::ExchangeCode(const QString& code)
{
    const QPointer<Dialog> self(this);
    std::lock_guard lock(m_pendingLock);
    if (m_pending)
        m_pending->cancel = true;
    m_pending = Api::ExchangeAuthorizationCode(code, Api::GetRedirectUri(),
        [self](const Api::OAuthAccessTokenResponseData& reply) { PostResultToWindow(self, TokenResult, reply); });
}

void CSettingsPageIsraelTax::OnTokenResult(std::unique_ptr<Api::OAuthAccessTokenResponseData> reply)
{
    {
        std::lock_guard lock(m_pendingLock);
        m_pending.reset();
    }
    if (!m_settings)
        return;
    IsraelTaxSettings& tax = m_settings->IsraelTaxSettings;
    tax.DonationsAccessToken = reply->success ? reply->access_token : QString();
    tax.DonationsRefreshToken = reply->success ? reply->refresh_token : QString();
    tax.ExpiresIn = reply->success ? Api::ExpiryFromNow(reply->expires_in) : 0;
    tax.RefreshTokenExpiresIn = reply->success ? Api::ExpiryFromNow(reply->refresh_token_expires_in) : 0;
    const bool remembered = tax.StoreTokens() != SecretStore::Status::Unavailable;
    StopCallbackServer();
    UpdateGrantButton();
    UpdateStatus();
    if (reply->success && !remembered)
        tell("ITA_TOKENS_NOT_REMEMBERED");
}
