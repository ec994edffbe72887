#include "receipts/OAuthCallbackListener.h"

#include "core/TextQuoting.h"

#include <QRandomGenerator>

#include <httplib.h>

#include <chrono>

OAuthCallbackListener::OAuthCallbackListener(
    QString state, QString successText, std::function<void(const QString& code)> onCode)
    : m_state(std::move(state)), m_successText(std::move(successText)), m_onCode(std::move(onCode))
{
}

OAuthCallbackListener::~OAuthCallbackListener() { Stop(); }

QString OAuthCallbackListener::NewState()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString state;
    for (quint32 word : words)
        state += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return state;
}

bool OAuthCallbackListener::Start(int port)
{
    if (m_server)
        return true;
    auto server = std::make_unique<httplib::Server>();
    server->Get("/callback", [this](const httplib::Request& request, httplib::Response& response) {
        if (!request.has_param("code")) {
            response.status = 400;
            response.set_content("Missing code", "text/plain");
            return;
        }
        const QString state = QString::fromStdString(request.get_param_value("state"));
        if (state != m_state) {
            response.status = 400;
            response.set_content("Invalid state", "text/plain");
            return;
        }
        if (m_taken.exchange(true)) {
            response.status = 409;
            response.set_content("This sign-in has already been received", "text/plain");
            return;
        }
        if (m_onCode)
            m_onCode(QString::fromStdString(request.get_param_value("code")));
        const QString page = QStringLiteral("<html><body>%1</body></html>").arg(HtmlEscape(m_successText));
        response.set_content(page.toStdString(), "text/html; charset=utf-8");
    });
    // One request per connection, so that a browser's idle connection never holds up Stop.
    server->set_keep_alive_max_count(1);
    server->set_read_timeout(10, 0);
    if (!server->bind_to_port("127.0.0.1", port))
        return false;
    m_server = std::move(server);
    m_thread = std::thread([server = m_server.get()] { server->listen_after_bind(); });
    // Stop closes the socket only once serving has begun; until then it would be lost.
    for (int waited = 0; !m_server->is_running() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void OAuthCallbackListener::Stop()
{
    if (m_server)
        m_server->stop();
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
    if (!m_thread.joinable())
        m_server.reset();
}

bool OAuthCallbackListener::IsListening() const { return m_server != nullptr; }
