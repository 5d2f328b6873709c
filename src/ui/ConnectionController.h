#pragma once

#include "nntp/NntpSession.h"

#include <QObject>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace Quorvane {

class SettingsStore;

/**
 * @short The connection on screen: Connect and Disconnect, the status monitor and the one reset.
 *
 * Reads the chosen server, the port, the security choice and the logon fields when Connect is
 * pressed, and drives the session. Every 500 ms the status monitor shows the socket's state in the
 * status area and enables the buttons that need a connection. Every end of a connection — the
 * Disconnect button, the server closing, a network error, a refusal — goes through
 * resetConnection(), which emits connectionReset() so that a posting run stops and a download
 * notice closes. Refusals and errors are shown in message boxes with the server's own text.
 */
class ConnectionController : public QObject
{
    Q_OBJECT

public:
    /** @p root holds the named controls; the session is used, not owned. */
    ConnectionController(QWidget *root, SettingsStore &store, NntpSession *session, QObject *parent = nullptr);

    NntpSession *session() const { return m_session; }
    /** The server of the connection in place (or last started), as it was chosen when connecting. */
    QString connectedServer() const { return m_server; }
    /** True once the server said it is ready for commands (logon accepted, or none needed). */
    bool loginAccepted() const { return m_loginAccepted; }

    /** Starts a connection with what the page shows; a clear message instead when it cannot. */
    void connectToServer();
    /** Ends the connection without "quit" and returns every control to the unconnected state. */
    void resetConnection();
    /** One tick of the status monitor. */
    void updateStatus();

signals:
    /** resetConnection() ran: a posting run stops here, a download notice closes. */
    void connectionReset();

private:
    void onSessionState(NntpSession::State state);
    void onReady();
    void onAuthenticating();
    void showRefusal(const QString &serverLine);
    void showNetworkError(const QString &description);
    void askToTrust(const TlsPeerInfo &peer);
    void information(const QString &title, const QString &text);

    QWidget *m_root;
    SettingsStore &m_store;
    QPointer<NntpSession> m_session;
    QTimer *m_monitor;
    QString m_server;
    bool m_loginAccepted = false;
    bool m_resetting = false;

    QComboBox *m_servers;
    QComboBox *m_security;
    QLineEdit *m_port;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QPushButton *m_connect;
    QPushButton *m_disconnect;
    QPushButton *m_addServer;
    QPushButton *m_deleteServer;
    QPushButton *m_getGroups;
    QPushButton *m_post;
    QLabel *m_state;
    QLabel *m_ready;
    QLabel *m_imgConnected;
    QLabel *m_imgNotConnected;
    QLabel *m_imgReady;
    QLabel *m_imgNotReady;
};

} // namespace Quorvane
