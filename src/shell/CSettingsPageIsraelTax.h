// The tax-authority page of the settings dialog, where the first sign-in for
// online reporting is made: Grant access starts a listener on 127.0.0.1 for
// the authority's redirect and opens the sign-in page in the browser; the code
// that comes back is exchanged for tokens on a worker thread, and the reply
// reaches the page as a window message. Reset access forgets the tokens.
#pragma once

#include "receipts/IsraelTaxDonationsApiHelper.h"
#include "platform/WindowMessages.h"
#include "shell/CSettingsPage.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <mutex>

namespace Ui {
class CSettingsPageIsraelTax;
}
class OAuthCallbackListener;

class CSettingsPageIsraelTax : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsPageIsraelTax(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent = nullptr);
    ~CSettingsPageIsraelTax() override;

    enum Control : int { Grant = 1644, Reset = 1056, Status = 1643 };
    static constexpr UINT TokenResult = WM_APP + 1;

    void UpdateStatus();
    void UpdateGrantButton();
    void OnGrantAccess();
    void OnResetAccess();
    bool StartCallbackServer();
    void StopCallbackServer();
    void ExchangeCode(const QString& code);
    void OnTokenResult(std::unique_ptr<IsraelTaxDonationsApiHelper::OAuthAccessTokenResponseData> reply);

    bool isListening() const;
    // The state the running sign-in expects back; empty when none runs.
    QString pendingState() const { return m_state; }

    // Opens the address in the user's browser; tests replace it.
    static inline std::function<bool(const QUrl&)> OpenBrowser;

protected:
    bool OnInitDialog() override;

private:
    bool refreshExpired() const;
    void tell(const char* key);

    std::unique_ptr<Ui::CSettingsPageIsraelTax> ui_;
    std::unique_ptr<OAuthCallbackListener> m_listener;
    QString m_state;
    std::mutex m_pendingLock; // the listener's thread starts the exchange, the page ends it
    IsraelTaxDonationsApiHelper::RequestHandle m_pending;
};
