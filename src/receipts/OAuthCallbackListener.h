// The small HTTP listener on 127.0.0.1 that receives the tax authority's
// redirect after the user signs in in the browser: GET "/callback" with the
// authorisation code and the state the sign-in was started with. It takes
// one callback whose state matches, hands its code on, and refuses every
// other one.
#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

class OAuthCallbackListener {
public:
    // onCode runs on a listener thread, once, with the code of the matching callback.
    OAuthCallbackListener(QString state, QString successText, std::function<void(const QString& code)> onCode);
    ~OAuthCallbackListener();
    OAuthCallbackListener(const OAuthCallbackListener&) = delete;
    OAuthCallbackListener& operator=(const OAuthCallbackListener&) = delete;

    // Binds 127.0.0.1 at the port and serves on a thread of its own; false
    // when the port cannot be bound (nothing runs then).
    bool Start(int port);
    // Closes the listening socket and waits for the serving thread to end.
    void Stop();
    bool IsListening() const;
    bool CodeTaken() const { return m_taken; }

    // A random 128-bit state, as 32 hexadecimal digits.
    static QString NewState();

private:
    QString m_state;
    QString m_successText;
    std::function<void(const QString&)> m_onCode;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::atomic<bool> m_taken {false};
};
