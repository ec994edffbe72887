// The small window that reports donation receipts, and the cancellation of
// receipts already reported, to the tax authority. The opener fills the list
// of receipt ids and runs it; afterwards the list holds the ids that were not
// reported. Requests run on worker threads; their results come back as window
// messages, and the window cannot close while one is on its way.
#pragma once

#include "receipts/IsraelTaxDonationsApiHelper.h"
#include "receipts/TaxReceiptReport.h"
#include "platform/WindowMessages.h"
#include "ui/CSKDialog.h"

#include <functional>
#include <memory>

namespace Ui {
class CBkTaxReportDlg;
}
class AutoOpenDatabase;

class CBkTaxReportDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { Send = 1645, Count = 1646, Status = 1394, AutoClose = 1647 };
    static constexpr UINT TokenResponse = WM_APP + 1;
    static constexpr UINT ReportResponse = WM_APP + 2;

    CBkTaxReportDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CBkTaxReportDlg() override;

    QList<qint64> m_receiptIds;
    bool m_start = false; // send as soon as the window opens

    void OnSend();
    bool HandleAuthExpired();
    void SendDonationReport();
    void OnTokenResponse(std::unique_ptr<IsraelTaxDonationsApiHelper::OAuthAccessTokenResponseData> reply);
    void OnReportResponse(std::unique_ptr<IsraelTaxDonationsApiHelper::MultiDonationReportResponseData> reply);
    bool isRequestPending() const { return m_pending != nullptr; }

    // Opens the settings dialog on its tax-authority page; the dialog's end
    // code. The shell, which owns that dialog, installs it.
    static inline std::function<int(QWidget* parent, AutoOpenDatabase* database)> OpenTaxSettings;
    // Whether this run of the program has said that reporting is not set up
    // on this computer; it says so once, not at every receipt.
    static inline bool toldNotSetUp = false;

protected:
    bool OnInitDialog() override;
    void OnOK() override { }
    void OnCancel() override;
    void done(int result) override;

private:
    void setStatus(const char* key);
    void showCount();
    void fail();
    bool refreshTokenUsable() const;
    void saveConfirmations(const QStringList& confirmedIds, QStringList& errors);
    void rememberTokens();

    std::unique_ptr<Ui::CBkTaxReportDlg> ui_;
    AutoOpenDatabase* m_database;
    QList<TaxReceiptReport> m_reports; // the receipts of the send under way
    int m_reported = 0;
    bool m_helpTopicPushed = false;
    IsraelTaxDonationsApiHelper::RequestHandle m_pending;
};

// Makes the payment entry open this window after issuing a donation receipt.
void InstallTaxReportWindow();
