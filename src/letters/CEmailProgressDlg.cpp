/*
 * Shows how a mailing goes while a worker thread sends it. OnInitDialog starts the thread, and the
 * worker reports back through posted messages and queued calls, so the widgets, the counts and
 * addresses_ are changed on the window's thread and need no lock. Cancelling only raises flags for
 * the worker; the window stays until SetFinished has joined the thread and turned the Cancel
 * button into OK.
 */
#include "letters/CEmailProgressDlg.h"

#include "core/DirectionalIsolate.h"
#include "letters/CEmailProgressDlgListener.h"
#include "letters/SmtpResult.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/FooButton.h"
#include "settings/Velmo2Settings.h"
#include "ui/CMessageBoxDlg.h"
#include "ui_CEmailProgressDlg.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

namespace {

QString globalText(const char* key) { return Translate(QStringLiteral("Global"), QString::fromLatin1(key)); }

} // namespace

CEmailProgressDlg::CEmailProgressDlg(
    QWidget* parent, const QString& textSection, Velmo2Settings* settings, CEmailProgressDlgListener* listener)
    : CSKDialog(DialogTemplates::CEmailProgressDlg, parent), ui_(std::make_unique<Ui::CEmailProgressDlg>()),
      listener_(listener), settings_(settings), texts_(FindLanguageSection(textSection))
{
    ui_->setupUi(body());
    setWindowTitle(tr("Sending E-mail"));
    onCommand(Details, &CEmailProgressDlg::OnToggleDetails);
    // In the worker's messages wParam carries a result, with 0 for success, and for WM_EMAIL_SENT
    // lParam carries the index under which noteAddresses filed the addresses.
    onMessage(WM_EMAIL_CONNECTING, [this](WPARAM, LPARAM) -> LRESULT {
        OnConnecting();
        return 0;
    });
    onMessage(WM_EMAIL_CONNECTED, [this](WPARAM result, LPARAM) -> LRESULT {
        OnConnected(result);
        return 0;
    });
    onMessage(WM_EMAIL_SENDING, [this](WPARAM, LPARAM) -> LRESULT {
        OnSending();
        return 0;
    });
    onMessage(WM_EMAIL_SENT, [this](WPARAM result, LPARAM index) -> LRESULT {
        OnSent(result, index);
        return 0;
    });
    onMessage(WM_EMAIL_CLOSING, [this](WPARAM, LPARAM) -> LRESULT {
        OnClosing();
        return 0;
    });
    onMessage(WM_EMAIL_CLOSED, [this](WPARAM result, LPARAM) -> LRESULT {
        OnClosed(result);
        return 0;
    });
    onMessage(WM_EMAIL_SKIPPING, [this](WPARAM, LPARAM) -> LRESULT {
        OnSkipping();
        return 0;
    });
}

CEmailProgressDlg::~CEmailProgressDlg()
{
    // The window never ends while the worker runs; this only guards a window
    // destroyed some other way.
    if (worker_.joinable()) {
        // Destroying a std::thread that is still joinable ends the program, so it must be joined
        // here. The flags are raised first, or the join could wait for the whole mailing.
        cancelled_ = true;
        EmailCancelFlag() = 1;
        worker_.join();
    }
}

bool CEmailProgressDlg::OnInitDialog()
{
    SetSkin(1);
    ui_->detailsButton->SetFaceColor(backgroundColor());
    ui_->cancelButton->SetFaceColor(backgroundColor());
    ShowDetails(false);
    alignLogToReadingSide();
    LoadTexts();
    // Without a listener the count is 0, so the window is finished at once and the thread starts
    // only when both pointers it dereferences are set.
    messageCount_ = listener_ ? listener_->GetMessageCount() : 0;
    if (messageCount_ <= 0 || !settings_) {
        SetFinished();
        return true;
    }
    // Nothing in this class lowers the flag after a cancel, so it is cleared before the thread
    // starts; a 1 left by an earlier mailing would otherwise still stand.
    EmailCancelFlag() = 0;
    // The account and the text are made here and copied into the thread, so the worker reads
    // neither the settings nor the language texts itself.
    const SmtpAccount account = SmtpAccount::FromSettings(*settings_);
    const QString multiple = text("MULTIPLE_RECIPIENTS");
    worker_ = std::thread([this, account, multiple] { EmailSendThread(*this, *listener_, account, multiple); });
    return true;
}

QString CEmailProgressDlg::text(const char* key) const { return texts_.TranslateInSection(QString::fromLatin1(key)); }

void CEmailProgressDlg::LoadTexts()
{
    SetWindowText(text("WINDOW_TITLE"));
    SetDlgItemText(CurrentEmailLabel, text("LABEL_CURRENT_EMAIL"));
    SetDlgItemText(StatusLabel, text("LABEL_STATUS"));
    SetDlgItemText(Details, text("LOG_DETAILS"));
    SetDlgItemText(IDCANCEL, globalText("BUTTON_CANCEL"));
}

QString CEmailProgressDlg::logText() const { return ui_->logEdit->toPlainText(); }

// Runs on the window's thread, either directly when there is nothing to send, with no thread to
// join, or queued by the worker's setFinished.
void CEmailProgressDlg::SetFinished()
{
    finished_ = true;
    if (worker_.joinable())
        worker_.join(); // it has posted its last message and is ending
    SetDlgItemText(IDCANCEL, globalText("BUTTON_OK"));
}

// Enter has no OK button to press while the worker runs; afterwards it
// closes the window as the renamed button does.
void CEmailProgressDlg::OnOK()
{
    if (finished_)
        EndDialog(IDOK);
}

void CEmailProgressDlg::OnCancel()
{
    if (finished_) {
        EndDialog(IDOK);
        return;
    }
    if (CMessageBoxDlg(this).Show(text("PROMPT_CANCEL"), text("PROMPT_CANCEL_TITLE"), CMessageBoxDlg::YesNo) == IDNO)
        return;
    if (finished_) // the worker may have ended while the question was open
        return;
    // The window is not closed here: the worker has to notice the flag and report its end first,
    // after which the button reads OK.
    cancelled_ = true;
    EmailCancelFlag() = 1;
}

void CEmailProgressDlg::OnToggleDetails()
{
    detailsShown_ = !detailsShown_;
    ShowDetails(detailsShown_);
}

void CEmailProgressDlg::ShowDetails(bool shown)
{
    QPlainTextEdit* log = ui_->logEdit;
    // isVisibleTo tells whether the log would show once the window does. OnInitDialog calls this
    // before the window is visible, when isVisible would answer false in any case.
    if (log->isVisibleTo(this) == shown)
        return;
    // Measured before the log is hidden or shown. With a log 150 high and a spacing of 6, the
    // window grows or shrinks by 156, so the other controls keep their size.
    const int room = log->height() + body()->layout()->spacing();
    log->setVisible(shown);
    body()->layout()->activate();
    SetWindowSize(width(), height() + (shown ? room : -room));
}

// Every line stands at the side a reader starts from, whatever its own
// script: a Hebrew log keeps its English server replies right-aligned too.
void CEmailProgressDlg::alignLogToReadingSide()
{
    QTextDocument* document = ui_->logEdit->document();
    QTextOption option = document->defaultTextOption();
    // Without AlignAbsolute, Qt swaps left and right for right-to-left text, and lines of
    // different scripts would end up on different sides.
    option.setAlignment((isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
    document->setDefaultTextOption(option);
}

void CEmailProgressDlg::AppendLog(const QString& line)
{
    QPlainTextEdit* log = ui_->logEdit;
    // Where the reader stands is noted before the text grows. The line is inserted through a
    // cursor of its own, so a selection or a place scrolled back to is not disturbed.
    const QTextCursor kept = log->textCursor();
    const int scrolled = log->verticalScrollBar()->value();
    const bool atEnd = kept.atEnd() && !kept.hasSelection();
    QTextCursor end(log->document());
    end.movePosition(QTextCursor::End);
    end.insertText(line + u'\n');
    if (atEnd) {
        log->moveCursor(QTextCursor::End);
        log->ensureCursorVisible();
    } else {
        // Setting the cursor may scroll the view to it, so the scroll position is put back after
        // it and not before.
        log->setTextCursor(kept);
        log->verticalScrollBar()->setValue(scrolled);
    }
}

void CEmailProgressDlg::showStatus(const QString& status)
{
    SetDlgItemText(Status, status);
    AppendLog(status);
}

QString CEmailProgressDlg::resultText(WPARAM result) const
{
    // Only codes up to LastCode are looked up by key; a higher one is shown as a number. WPARAM is
    // unsigned, so a negative code arrives as a huge value and also counts as unknown.
    const QString error = result > WPARAM(SmtpResult::LastCode) ? text("ERROR_UNKNOWN").arg(result)
                                                                : text(SmtpResult::ErrorKey(int(result)));
    return text("ERROR") + u' ' + error;
}

void CEmailProgressDlg::OnConnecting() { showStatus(text("CONNECTING")); }

void CEmailProgressDlg::OnConnected(WPARAM result) { showStatus(result == 0 ? text("CONNECTED") : resultText(result)); }

void CEmailProgressDlg::OnSending()
{
    SetDlgItemText(Status, text("SENDING"));
    // The address is read back from the window's own field, so showRecipient has to arrive before
    // the sending message.
    AppendLog(text("SENDING") + u' ' + IsolateLeftToRight(GetDlgItemText(CurrentEmail), isRightToLeft()));
}

void CEmailProgressDlg::OnSent(WPARAM result, LPARAM index)
{
    showStatus(result == 0 ? text("SENT") : resultText(result));
    if (result == 0)
        ++sentCount_;
    const auto addresses = addresses_.find(int(index));
    // The addresses must have come through noteAddresses before this message; without them the log
    // gets the status line only. The entry is erased after use, so one list is logged once.
    if (addresses == addresses_.end())
        return;
    AppendLog(text(result == 0 ? "LOG_SENT_TO" : "LOG_NOT_SENT_TO") + u' '
        + IsolateLeftToRight(addresses->second.join(QLatin1String(", ")), isRightToLeft()));
    addresses_.erase(addresses);
}

void CEmailProgressDlg::OnClosing() { showStatus(text("CLOSING")); }

void CEmailProgressDlg::OnClosed(WPARAM result)
{
    showStatus(result == 0 ? text("CLOSED") : resultText(result));
    // The last word is what came of the mailing, not of the connection.
    showStatus(FormatC(text("SUMMARY").toUtf8().constData(), sentCount_, messageCount_, messageCount_ - sentCount_,
        leftOutCount_));
}

void CEmailProgressDlg::OnSkipping() { showStatus(text("SKIPPING")); }

// --- the worker's side: each call is queued to this window's thread ---

void CEmailProgressDlg::postProgress(UINT message, WPARAM wParam, LPARAM lParam)
{
    PostMessage(message, wParam, lParam);
}

void CEmailProgressDlg::showRecipient(const QString& recipient)
{
    // The recipient is copied into the call, as the worker may have moved on by the time it runs.
    // Qt drops queued calls whose window is gone.
    QMetaObject::invokeMethod(
        this, [this, recipient] { SetDlgItemText(CurrentEmail, recipient); }, Qt::QueuedConnection);
}

void CEmailProgressDlg::noteAddresses(int i, const QStringList& addresses)
{
    QMetaObject::invokeMethod(this, [this, i, addresses] { addresses_[i] = addresses; }, Qt::QueuedConnection);
}

void CEmailProgressDlg::noteLeftOut(int, const QString& mailbox)
{
    QMetaObject::invokeMethod(
        this,
        [this, mailbox] {
            // Counted inside the queued call, not on the worker's side, so the count is changed by
            // the same thread that reads it for the summary.
            ++leftOutCount_;
            AppendLog(text("LOG_LEFT_OUT") + u' ' + IsolateLeftToRight(mailbox, isRightToLeft()));
        },
        Qt::QueuedConnection);
}

void CEmailProgressDlg::setFinished()
{
    // Has to be queued: SetFinished joins the worker, and a thread cannot join itself.
    QMetaObject::invokeMethod(this, [this] { SetFinished(); }, Qt::QueuedConnection);
}
