// The two sides the e-mail worker talks to, as tests see them: a listener
// with scripted messages and a progress window that records what it is told.
#pragma once

#include "letters/CEmailProgressDlgListener.h"
#include "letters/EmailSendThread.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <functional>
#include <vector>

// The name lists run parallel to the address lists, entry by entry. A default-constructed one has
// no recipients, which is how a test scripts a message to be skipped.
struct ScriptedMessage {
    QStringList to, toNames, bcc, bccNames;
    QString subject;
    QString body;
};

class ScriptedListener : public CEmailProgressDlgListener {
public:
    explicit ScriptedListener(std::vector<ScriptedMessage> messages) : messages_(std::move(messages)) { }

    int GetMessageCount() override { return int(messages_.size()); }
    void GetMessage(int i, QString& subject, QString& body) override
    {
        subject = messages_[std::size_t(i)].subject;
        body = messages_[std::size_t(i)].body;
    }
    void GetRecipients(int i, QStringList& to, QStringList& toNames, QStringList&, QStringList&, QStringList& bcc,
        QStringList& bccNames) override
    {
        // The lists are appended to, not replaced, so the caller must pass them in empty. The
        // unnamed carbon-copy lists stay untouched, as a script has none.
        const ScriptedMessage& m = messages_[std::size_t(i)];
        to += m.to;
        toNames += m.toNames;
        bcc += m.bcc;
        bccNames += m.bccNames;
    }
    void OnMessageDone() override
    {
        // Counted before the hook runs, so the hook sees a number that includes the message just
        // finished: 2 after the second.
        ++done;
        if (afterDone)
            afterDone(done);
    }

    std::atomic<int> done {0};
    // Not guarded by a lock, so it must be set before the worker starts.
    std::function<void(int done)> afterDone; // called on the worker's thread

private:
    std::vector<ScriptedMessage> messages_;
};

class RecordingProgress : public EmailProgressTarget {
public:
    struct Post {
        UINT message;
        WPARAM result;
        LPARAM index;
        bool operator==(const Post&) const = default;
    };

    void postProgress(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The worker posts while the test's thread may be reading, so both sides take the same
        // mutex.
        QMutexLocker lock(&mutex_);
        posts_.push_back({message, wParam, lParam});
    }
    bool cancelled() const override { return cancel.load(); }
    void showRecipient(const QString& text) override
    {
        QMutexLocker lock(&mutex_);
        shown_ << text;
    }
    void noteAddresses(int, const QStringList& addresses) override
    {
        QMutexLocker lock(&mutex_);
        // One call makes one entry: addresses a and b become "a,b", which keeps the grouping by
        // message visible.
        addresses_ << addresses.join(u',');
    }
    void noteLeftOut(int, const QString& mailbox) override
    {
        QMutexLocker lock(&mutex_);
        leftOut_ << mailbox;
    }
    void setFinished() override { finished = true; }

    std::vector<Post> posts() const
    {
        QMutexLocker lock(&mutex_);
        return posts_;
    }
    // The messages alone, in order.
    std::vector<UINT> steps() const
    {
        std::vector<UINT> list;
        // posts() locks and returns a copy. Taking mutex_ here as well would deadlock, because a
        // QMutex is not recursive by default.
        for (const Post& p : posts())
            list.push_back(p.message);
        return list;
    }
    QStringList shown() const
    {
        QMutexLocker lock(&mutex_);
        return shown_;
    }
    QStringList addresses() const
    {
        QMutexLocker lock(&mutex_);
        return addresses_;
    }
    QStringList leftOut() const
    {
        QMutexLocker lock(&mutex_);
        return leftOut_;
    }

    std::atomic<bool> cancel {false};
    std::atomic<bool> finished {false};

private:
    // Mutable so that the const readers can lock it.
    mutable QMutex mutex_;
    std::vector<Post> posts_;
    QStringList shown_, addresses_, leftOut_;
};
