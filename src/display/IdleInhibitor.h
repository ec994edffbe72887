// Keeps the desktop from blanking the screen or going idle while the display
// shows: the desktop portal's inhibit request, or the older screen-saver
// service, on the session bus. Best effort: without either the show runs on
// and one log line says so.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class IdleInhibitor {
public:
    virtual ~IdleInhibitor() = default;
    // Each Inhibit is answered by one Release; a second Inhibit while one
    // holds does nothing.
    virtual void Inhibit(const QString& reason) = 0;
    virtual void Release() = 0;
    virtual bool isInhibiting() const = 0;

    // The inhibitor of the session; tests put their own in its place.
    static std::unique_ptr<IdleInhibitor> Make();
    static inline std::function<std::unique_ptr<IdleInhibitor>()> factory;
};

class SessionIdleInhibitor : public IdleInhibitor {
public:
    ~SessionIdleInhibitor() override;
    void Inhibit(const QString& reason) override;
    void Release() override;
    bool isInhibiting() const override { return !portalRequest_.isEmpty() || cookie_ != 0; }

private:
    bool inhibitThroughPortal(const QString& reason);
    bool inhibitThroughScreenSaver(const QString& reason);

    QString portalRequest_; // the object path of the portal's request
    quint32 cookie_ = 0; // the screen-saver service's
};
