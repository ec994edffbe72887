// The window that shows a mailing while it is sent: the current recipient,
// the current step and a log that can be unfolded. It starts the e-mail
// worker, asks before cancelling, and can be closed once the worker is done.
#pragma once

#include "core/LanguageDocument.h"
#include "letters/EmailSendThread.h"
#include "ui/CSKDialog.h"

#include <atomic>
#include <map>
#include <memory>
#include <thread>

namespace Ui {
class CEmailProgressDlg;
}
class CEmailProgressDlgListener;
class Velmo2Settings;

class CEmailProgressDlg : public CSKDialog, private EmailProgressTarget {
    Q_OBJECT
public:
    enum Control : int {
        CurrentEmailLabel = 1536,
        CurrentEmail = 1537,
        StatusLabel = 1538,
        Status = 1539,
        Log = 1540,
        Details = 1541,
    };

    // The listener and the settings stay the caller's; no listener means
    // nothing to send.
    CEmailProgressDlg(QWidget* parent, const QString& textSection, Velmo2Settings* settings,
        CEmailProgressDlgListener* listener);
    ~CEmailProgressDlg() override;

    bool isFinished() const { return finished_; }
    bool isCancelled() const { return cancelled_.load(); }
    bool detailsShown() const { return detailsShown_; }
    QString logText() const;

    void SetFinished();
    void OnToggleDetails();
    void ShowDetails(bool shown);
    void AppendLog(const QString& text);

    // The worker's messages; public so that a test can post any code.
    void OnConnecting();
    void OnConnected(WPARAM result);
    void OnSending();
    void OnSent(WPARAM result, LPARAM index);
    void OnClosing();
    void OnClosed(WPARAM result);
    void OnSkipping();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void LoadTexts();
    void alignLogToReadingSide();
    QString text(const char* key) const;
    void showStatus(const QString& status);
    QString resultText(WPARAM result) const;

    // The worker's side (EmailProgressTarget), called on its thread.
    void postProgress(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool cancelled() const override { return cancelled_.load(); }
    void showRecipient(const QString& text) override;
    void noteAddresses(int i, const QStringList& addresses) override;
    void noteLeftOut(int i, const QString& mailbox) override;
    void setFinished() override;

    std::unique_ptr<Ui::CEmailProgressDlg> ui_;
    CEmailProgressDlgListener* listener_;
    Velmo2Settings* settings_;
    LanguageSection texts_;
    int messageCount_ = 0;
    int sentCount_ = 0;
    int leftOutCount_ = 0; // addresses that were no usable e-mail address
    bool finished_ = false;
    bool detailsShown_ = false;
    std::atomic<bool> cancelled_ {false};
    std::map<int, QStringList> addresses_;
    std::thread worker_;
};
