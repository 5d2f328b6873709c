#include "platform/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

DesktopNotification::Notifier DesktopNotification::sessionBusNotifier()
{
    return [](const QString &summary, const QString &body) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return false;
        QDBusMessage call =
            QDBusMessage::createMethodCall(u"org.freedesktop.Notifications"_s, u"/org/freedesktop/Notifications"_s,
                                           u"org.freedesktop.Notifications"_s, u"Notify"_s);
        // The service shows summary and body as its own markup may read them: plain text goes in escaped.
        QVariantMap hints;
        hints.insert(u"desktop-entry"_s, QGuiApplication::desktopFileName());
        call << QGuiApplication::applicationDisplayName() << uint(0) << u"org.example.Quorvane"_s << summary
             << body.toHtmlEscaped() << QStringList() << hints << int(-1);
        // No reply is awaited: a missing service costs nothing and never holds the window up.
        return bus.send(call);
    };
}

} // namespace Quorvane
