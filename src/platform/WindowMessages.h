// Window messages between windows, controls and worker threads.
//
// A message is a number with two parameters, as on Windows: registered
// messages get one process-wide number per name (from 0xC000 up), and
// WM_USER / WM_APP offsets keep their numbers. On Qt a message travels as a
// WindowMessageEvent (one event type for all of them) to any QObject.
//
// A receiver answers in its event() override, usually through MessageTarget:
//
//   class CMyDlg : public CSKDialog, public MessageTarget {
//       bool event(QEvent* e) override { return dispatchMessage(e) || CSKDialog::event(e); }
//       bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
//           if (msg == WM_VEK_DATE_CHANGED) { result = OnDateChanged(wp, lp); return true; }
//           return false; // not ours: Qt goes on with the event
//       }
//   };
#pragma once

#include "WinTypes.h"

#include <QEvent>
#include <QString>

class QObject;

constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// The same name always gives the same number (0xC000 and up); thread-safe.
UINT RegisterWindowMessage(const QString& name);

class WindowMessageEvent : public QEvent {
public:
    WindowMessageEvent(UINT message, WPARAM wParam, LPARAM lParam);

    static QEvent::Type eventType();
    // The message of an event, or null when the event carries none.
    static WindowMessageEvent* from(QEvent* event);

    UINT message() const { return message_; }
    WPARAM wParam() const { return wParam_; }
    LPARAM lParam() const { return lParam_; }

    // The answer that SendMessage returns; 0 unless the receiver sets one.
    LRESULT result() const { return result_; }
    void setResult(LRESULT result) { result_ = result; }

private:
    UINT message_;
    WPARAM wParam_;
    LPARAM lParam_;
    LRESULT result_ = 0;
};

// Queued: returns at once; the target receives the message in its thread's
// event loop. Safe to call from any thread. False when the target is null.
bool PostMessage(QObject* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Synchronous: the target handles the message before the call returns (from
// another thread the caller blocks until the target's thread has handled it).
// Returns the receiver's answer; 0 when the target is null or nobody answers.
LRESULT SendMessage(QObject* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// A mix-in for receivers that speak in messages rather than events.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;

protected:
    // Handles the message and sets the answer; false when the message is not
    // handled here.
    virtual bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

    // Call first in event(): true when the event was a message handled here.
    bool dispatchMessage(QEvent* event);
};
