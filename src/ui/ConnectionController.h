#pragma once

#include "nntp/ConnectionSettings.h"
#include "nntp/NntpSession.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QTimer;

namespace Quorvane {

class LogonStore;
class PasswordKeyGate;
class Preferences;
class ServerPage;
class StatusStrip;

/**
 * @short The connection on screen: Connect and Disconnect, the status monitor and the one reset.
 *
 * Takes the server page's connectRequested() and drives the session. Every 500 ms the status
 * monitor shows the socket's state in the status strip and reports the link it saw
 * (linkObserved()), from which the window's one rule enables the controls. Every end of a
 * connection — the Disconnect button, the server closing, a network error, a refusal — goes through
 * resetConnection(), which emits connectionReset() so that a posting run stops and a download
 * notice closes. Refusals and errors are shown in message boxes with the server's own text.
 *
 * The status words and lights are brought up to date at every change of the session as well as at
 * every tick, so they never disagree with each other. A connection that ended because a download
 * had what it came for (the server's list is in, "quit" was sent) can be made again by itself:
 * canReconnect() says so until the user connects or disconnects, and reconnect() makes it with the
 * same settings, so Post after a download needs no trip back to the News Server page.
 */
class ConnectionController : public QObject
{
    Q_OBJECT

public:
    /** The pages, the logon store and the session are used, not owned. */
    ConnectionController(ServerPage &page, StatusStrip &status, LogonStore &logons, const Preferences &preferences,
                         NntpSession *session, QObject *parent = nullptr);

    NntpSession *session() const { return m_session; }
    /** The server of the connection in place (or last started), as it was chosen when connecting. */
    QString connectedServer() const { return m_server; }
    /** True once the server said it is ready for commands (logon accepted, or none needed). */
    bool loginAccepted() const { return m_loginAccepted; }

    /** Starts a connection with what the server page shows; a clear message instead when it cannot. */
    void connectToServer();
    /** Starts a connection with @p settings (the trusted certificate of the server is added). */
    void connectWith(ConnectionSettings settings);
    /** A connection with an account waits for the password key at @p gate (none: never). */
    void setKeyGate(PasswordKeyGate *gate) { m_gate = gate; }
    /** Ends the connection without "quit" and returns every control to the unconnected state. */
    void resetConnection();
    /** The connection in place ends with "quit" because its work is done: it may be made again by itself. */
    void endAsDone();
    /** Whether reconnect() can make the last connection again (it ended as done, nothing else happened since). */
    bool canReconnect() const;
    /** Makes the last connection again with the same settings; false when there is none to make. */
    bool reconnect();
    /** One tick of the status monitor. */
    void updateStatus();

signals:
    /** resetConnection() ran: a posting run stops here, a download notice closes. */
    void connectionReset();
    /** The server closed the connection or the network failed; connectionReset() follows. */
    void connectionLost();
    void loginAcceptedChanged(bool accepted);
    /** canReconnect() changed. */
    void reconnectableChanged(bool reconnectable);
    /** The status monitor saw the link in state @p link. */
    void linkObserved(Quorvane::NntpSession::LinkStatus link);

private:
    void setLoginAccepted(bool accepted);
    void setReconnectable(bool reconnectable);
    void onReady();
    void onAuthenticating();
    void showRefusal(const QString &serverLine);
    void showNetworkError(const QString &description);
    void askToTrust(const TlsPeerInfo &peer);
    void information(const QString &text);
    QWidget *dialogParent() const;

    ServerPage &m_page;
    StatusStrip &m_status;
    LogonStore &m_logons;
    const Preferences &m_preferences;
    QPointer<NntpSession> m_session;
    PasswordKeyGate *m_gate = nullptr;
    QTimer *m_monitor;
    QString m_server;
    bool m_loginAccepted = false;
    /** The settings of the last connection made, for reconnect(); in memory only. */
    std::optional<ConnectionSettings> m_lastSettings;
    bool m_endingAsDone = false;
    bool m_reconnectable = false;
    bool m_resetting = false;
};

} // namespace Quorvane
