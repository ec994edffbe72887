// The small HTTP listener on 127.0.0.1 that receives the tax authority's
// redirect after the user signs in in the browser: GET "/callback" with the
// authorisation code and the state the sign-in was started with. It takes
// one callback whose state matches and whose code is not empty, hands its
// code on and stops listening; it refuses every other request and listens on.
// The browser is answered with pages in the language loaded when the
// listener was made, laid out in its direction.
//
// A local program that opens a connection and trickles a byte now and then
// must not hold anything up: each connection has a whole life of
// ConnectionLifeMs, however it sends, and Stop() only tells the serving thread
// to end, without waiting for it.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class OAuthCallbackListener {
public:
    // onCode runs on the listener's thread, once, with the code of the
    // matching callback; never after Stop() has returned.
    OAuthCallbackListener(QString state, std::function<void(const QString& code)> onCode);
    ~OAuthCallbackListener();
    OAuthCallbackListener(const OAuthCallbackListener&) = delete;
    OAuthCallbackListener& operator=(const OAuthCallbackListener&) = delete;

    // How long one connection may take from its opening to its answer.
    static inline int ConnectionLifeMs = 5000;

    // Binds 127.0.0.1 at the port and serves on a thread of its own; false
    // when the port cannot be bound (nothing runs then).
    bool Start(int port);
    // Ends the listening at once; the serving thread closes what it holds and
    // ends by itself.
    void Stop();
    bool IsListening() const;
    bool CodeTaken() const;

    // A random 128-bit state, as 32 hexadecimal digits.
    static QString NewState();

    struct Shared; // what the serving thread and this object both hold

private:
    std::shared_ptr<Shared> m_shared;
};
