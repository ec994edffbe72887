/*
 * Asks the session bus to hold off idling and later takes the request back. Inhibit tries the
 * desktop portal and then the screen-saver service, and keeps what the successful one returned: a
 * request path or a cookie. Those two fields are the whole state: isInhibiting reads them, and
 * Release uses and clears them. A failure is only logged, so callers need not handle one.
 */
#include "display/IdleInhibitor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QLoggingCategory>
#include <QVariantMap>

namespace {

Q_LOGGING_CATEGORY(lcShow, "velmora.display")

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
// An answer later than this is taken as none: the show must not wait on the bus.
constexpr int kBusTimeoutMs = 2000;
// The portal's flag for "the session is idle".
constexpr quint32 kInhibitIdle = 8;

bool serviceRuns(const QDBusConnection& bus, const QString& service)
{
    const QDBusConnectionInterface* names = bus.interface();
    // A service that the bus could start on demand but that is not running counts as absent. A
    // failed query reads as false too.
    return names && names->isServiceRegistered(service).value();
}

} // namespace

std::unique_ptr<IdleInhibitor> IdleInhibitor::Make()
{
    // A factory that is set takes precedence over the session's own inhibitor.
    if (factory)
        return factory();
    return std::make_unique<SessionIdleInhibitor>();
}

// Ends a hold that is still in place when the owner drops the object without calling Release.
SessionIdleInhibitor::~SessionIdleInhibitor() { Release(); }

void SessionIdleInhibitor::Inhibit(const QString& reason)
{
    if (isInhibiting())
        return;
    if (!QDBusConnection::sessionBus().isConnected()) {
        qCInfo(lcShow) << "No session bus: the screen may blank during the show.";
        return;
    }
    // The second service is asked only when the first refuses, so one Inhibit leaves at most one
    // hold.
    if (!inhibitThroughPortal(reason) && !inhibitThroughScreenSaver(reason))
        qCInfo(lcShow) << "Neither the desktop portal nor the screen saver took the idle inhibit.";
}

bool SessionIdleInhibitor::inhibitThroughPortal(const QString& reason)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!serviceRuns(bus, kPortalService))
        return false;
    QDBusInterface portal(kPortalService, QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Inhibit"), bus);
    portal.setTimeout(kBusTimeoutMs);
    const QDBusReply<QDBusObjectPath> reply
        = portal.call(QStringLiteral("Inhibit"), QString(), kInhibitIdle, QVariantMap {{QStringLiteral("reason"), reason}});
    // An error or a timeout lands here and lets the caller try the screen saver.
    if (!reply.isValid())
        return false;
    // Closing the request object at this path is what ends the inhibit, so the path must be kept
    // until Release.
    portalRequest_ = reply.value().path();
    return true;
}

bool SessionIdleInhibitor::inhibitThroughScreenSaver(const QString& reason)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!serviceRuns(bus, kScreenSaverService))
        return false;
    QDBusInterface saver(kScreenSaverService, QStringLiteral("/org/freedesktop/ScreenSaver"), kScreenSaverService, bus);
    saver.setTimeout(kBusTimeoutMs);
    const QDBusReply<quint32> reply
        = saver.call(QStringLiteral("Inhibit"), QCoreApplication::applicationName(), reason);
    // A cookie of 0 counts as a refusal, because cookie_ uses 0 for "nothing held"; storing it
    // would hide the hold from isInhibiting and Release.
    if (!reply.isValid() || reply.value() == 0)
        return false;
    cookie_ = reply.value();
    return true;
}

void SessionIdleInhibitor::Release()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!portalRequest_.isEmpty()) {
        QDBusInterface request(kPortalService, portalRequest_, QStringLiteral("org.freedesktop.portal.Request"), bus);
        request.setTimeout(kBusTimeoutMs);
        // Sent without waiting for an answer, so ending the show does not hang on a slow service.
        // Clearing the path afterwards makes a second Release do nothing.
        request.call(QDBus::NoBlock, QStringLiteral("Close"));
        portalRequest_.clear();
    }
    if (cookie_ != 0) {
        QDBusInterface saver(kScreenSaverService, QStringLiteral("/org/freedesktop/ScreenSaver"), kScreenSaverService, bus);
        saver.call(QDBus::NoBlock, QStringLiteral("UnInhibit"), cookie_);
        cookie_ = 0;
    }
}
