// The letters window's e-mail: preparing a run (the body converted to HTML
// once, one message per recipient or blind-copy batches), running the
// progress window, and answering the e-mail worker's questions about each
// message.
#include "letters/CLetterMainDlg.h"

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "letters/CEmailProgressDlg.h"
#include "letters/EmailLetterDocument.h"
#include "settings/Velmo2Settings.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CRichTextBox.h"

#include <sqlite3.h>

#include <algorithm>
#include "core/SectionTexts.h"

void CLetterMainDlg::OnSendEmail()
{
    if (statementPeriodRefused())
        return;
    Velmo2Settings& settings = AfxGetApp()->settings;
    if (settings.EmailAccSmtp.trimmed().isEmpty()) {
        CMessageBoxDlg(this).Show(lettersText("EMAIL_NO_SERVER"), QString(), CMessageBoxDlg::Ok);
        return;
    }
    // A name only selected in the list is no recipient: a run for no one
    // would open an empty sending window and send nothing.
    CollectRecipients();
    if (recipients_.empty()) {
        CMessageBoxDlg(this).Show(lettersText("EMAIL_NO_RECIPIENT"), QString(), CMessageBoxDlg::Ok);
        return;
    }
    if (!PrepareEmail()) {
        CMessageBoxDlg(this).Show(lettersText("EMAIL_BODY_UNREADABLE"), QString(), CMessageBoxDlg::Ok);
        return;
    }
    CEmailProgressDlg progress(nullptr, QStringLiteral("EmailProgress"), &settings, this);
    progress.DoModal();
    workerDatabase_.reset(); // the worker has ended with the window
}

bool CLetterMainDlg::PrepareEmail()
{
    CollectRecipients();
    workerDatabase_.reset();
    const std::optional<EmailBody> body = ConvertLetterBody(runBody_);
    if (!body)
        return false;
    bodyHtml_ = body->html;
    rightToLeftDocument_ = body->rightToLeft;
    rightToLeftInterface_ = isRightToLeft();
    const Velmo2Settings& settings = AfxGetApp()->settings;
    maxAddresses_ = settings.EmailMaxAddresses;
    senderAddress_ = settings.EmailAccAddress.trimmed();
    senderName_ = settings.EmailAccDisplayName;
    const char* path = SQLite::Database::IsOpen(database_) ? sqlite3_db_filename(database_->Handle(), "main") : nullptr;
    databasePath_ = path ? QString::fromUtf8(path) : QString();

    emailPersonalised_ = subjectHasPlaceholders_ || bodyHasPlaceholders_ || statement_.HasReport;
    const int n = int(recipients_.size());
    if (emailPersonalised_) {
        messageCount_ = n;
        return true;
    }
    messageCount_ = maxAddresses_ > 0 ? std::max(1, (n + maxAddresses_ - 1) / maxAddresses_) : 1;
    bodyHtml_ = EmailDocumentHead(rightToLeftDocument_) + bodyHtml_ + EmailDocumentTail();
    return true;
}

int CLetterMainDlg::GetMessageCount() { return messageCount_; }

// The worker's own connection to the data file, opened on its first use on
// the worker's thread; the window's connection stays with the window.
SQLite::Database* CLetterMainDlg::workerDatabase()
{
    if (!workerDatabase_ && !databasePath_.isEmpty()) {
        workerDatabase_ = std::make_unique<SQLite::Database>();
        workerDatabase_->Open(databasePath_, SQLite::Database::OpenMode::ReadOnly);
    }
    return workerDatabase_.get();
}

void CLetterMainDlg::GetMessage(int i, QString& subject, QString& body)
{
    subject = runSubject_;
    if (!emailPersonalised_) {
        body = bodyHtml_;
        return;
    }
    SQLite::Database* db = workerDatabase();
    if (subjectHasPlaceholders_)
        subject = subjectOf(db, i);
    QString letter = bodyHtml_;
    if (bodyHasPlaceholders_)
        replacePlaceholders(db, i, letter, PlaceholderTarget::Html);
    body = EmailDocumentHead(rightToLeftDocument_) + letter;
    if (statement_.HasReport && i >= 0 && i < int(recipients_.size())) {
        QString table;
        writeStatementHtml(recipients_[std::size_t(i)], table, db);
        body += EmailStatementBlock(table, rightToLeftInterface_);
    }
    body += EmailDocumentTail();
}

void CLetterMainDlg::GetRecipients(int i, QStringList& to, QStringList& toNames, QStringList&, QStringList&,
    QStringList& bcc, QStringList& bccNames)
{
    const int n = int(recipients_.size());
    int first = i;
    int end = i + 1;
    if (!emailPersonalised_) {
        first = maxAddresses_ > 0 ? i * maxAddresses_ : 0;
        end = maxAddresses_ > 0 ? std::min(n, first + maxAddresses_) : n;
    }
    if (first < 0 || first >= end || end > n)
        return;
    if (end - first == 1) {
        to.append(recipients_[std::size_t(first)].email);
        toNames.append(recipients_[std::size_t(first)].displayName);
        return;
    }
    to.append(senderAddress_);
    toNames.append(senderName_);
    for (int k = first; k < end; ++k) {
        bcc.append(recipients_[std::size_t(k)].email);
        bccNames.append(recipients_[std::size_t(k)].displayName);
    }
}

void CLetterMainDlg::OnMessageDone() { }
