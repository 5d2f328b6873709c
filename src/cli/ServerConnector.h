#pragma once

#include "app/Result.h"
#include "cli/CommandLine.h"
#include "nntp/ConnectionSettings.h"

#include <QObject>

namespace Quorvane {
class LogonStore;
class NntpSession;
class Preferences;
class ServerList;
} // namespace Quorvane

namespace Quorvane::Cli {

/**
 * @short Opens the session to a stored server for the command-line mode, and says in one line why
 * it could not.
 *
 * settingsFor() puts together what the window would use for the server: the stored port, security
 * choice, account, password and trusted certificate, with the command line's --port, --security and
 * --trust-fingerprint over them. open() connects and emits ready() once the server takes commands,
 * or failed() with a message and ExitConnectionFailed: refused greeting or logon, STARTTLS refused,
 * a certificate that is not trusted (the message gives its fingerprint and the option that trusts
 * it), a network or protocol error, or a connection that ends before it is ready. A fingerprint
 * given on the command line is stored for the server once the connection stands; a password stored
 * in clear text is stored protected before open() connects.
 */
class ServerConnector : public QObject
{
    Q_OBJECT

public:
    ServerConnector(NntpSession *session, LogonStore &logons, QObject *parent = nullptr);

    /** True when @p name is one of the stored servers. */
    static bool isStored(const QString &name, const ServerList &servers);
    /** The one-line error for a server that is not stored. */
    static QString unknownServerText(const QString &name);
    /**
     * The settings for the stored server @p choice with @p preferences (connectionSettingsFor()), or
     * why they cannot be used (a stored password that cannot be opened with the key at hand, a user
     * name holding a line break).
     */
    static Result<ConnectionSettings> settingsFor(const ServerChoice &choice, const LogonStore &logons,
                                                  const Preferences &preferences);

    void open(const ConnectionSettings &settings);

signals:
    /** open() connects with @p settings now. */
    void connecting(const Quorvane::ConnectionSettings &settings);
    void ready();
    void failed(const QString &message, int exitStatus);

private:
    void fail(const QString &message);

    NntpSession *m_session;
    LogonStore &m_logons;
    ConnectionSettings m_settings;
    bool m_open = false;
};

} // namespace Quorvane::Cli
