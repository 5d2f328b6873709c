#pragma once

#include <QString>

#include <functional>

namespace Quorvane {

/**
 * @short A notice on the desktop (the freedesktop notification service over the session bus).
 *
 * The call is sent without waiting for an answer; with no session bus, or no service on it, nothing
 * is shown and nothing is said, since the window tells the same in its own way.
 */
class DesktopNotification
{
public:
    /** Shows @p summary with @p body; true when the request could be sent at all. */
    using Notifier = std::function<bool(const QString &summary, const QString &body)>;

    /** The session bus's org.freedesktop.Notifications. */
    static Notifier sessionBusNotifier();
};

} // namespace Quorvane
