/*
 * Opens an NNTP session with a stored server's settings for a command-line run. It turns the
 * session's signals into one outcome: ready() once the session is ready, or failed() with a
 * message and ExitConnectionFailed. m_open is set by open() and cleared by whichever outcome comes
 * first, so later signals from the same attempt are ignored. settingsFor() builds the settings
 * that open() takes from the stored profile and the command's choices.
 */
#include "cli/ServerConnector.h"

#include "nntp/NntpSession.h"
#include "program/ConnectionSetup.h"
#include "servers/LogonStore.h"
#include "servers/ServerList.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Cli {

ServerConnector::ServerConnector(NntpSession *session, LogonStore &logons, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_logons(logons)
{
    // A fingerprint given with --trust-fingerprint is stored only once the session is ready, and
    // only when it differs from the stored one, so a failed connection trusts nothing.
    connect(m_session, &NntpSession::ready, this, [this] {
        if (!m_open)
            return;
        m_open = false;
        if (!m_settings.trustedFingerprint.isEmpty() &&
            normalizedFingerprint(m_logons.trustedCertificate(m_settings.host)) != m_settings.trustedFingerprint)
            m_logons.storeTrustedCertificate(m_settings.host, m_settings.trustedFingerprint);
        emit ready();
    });
    connect(m_session, &NntpSession::greetingRefused, this,
            [this](const Reply &reply) { fail(tr("The server refused the connection: %1").arg(reply.text())); });
    connect(m_session, &NntpSession::logonRefused, this, [this](const Reply &reply) {
        fail(tr("The server refused the logon: %1 (check the account and password stored for the server in the "
                "window).")
                 .arg(reply.text()));
    });
    connect(m_session, &NntpSession::startTlsRefused, this, [this](const Reply &reply) {
        fail(tr("The server refused STARTTLS: %1 (try --security tls --port 563).").arg(reply.text()));
    });
    // No question is asked here: the run fails and says how to trust the certificate next time.
    connect(m_session, &NntpSession::tlsDecisionNeeded, this, [this](const TlsPeerInfo &peer) {
        fail(tr("The server's certificate is not trusted (SHA-256 fingerprint %1). If you trust it, run the command "
                "again with --trust-fingerprint %1.")
                 .arg(peer.fingerprint));
    });
    connect(m_session, &NntpSession::networkError, this, [this](const QString &description) {
        fail(tr("The connection failed: %1 (check the server name and port).").arg(description));
    });
    connect(m_session, &NntpSession::protocolError, this,
            [this](const QString &description) { fail(tr("The server broke the protocol: %1").arg(description)); });
    // After ready() m_open is false, so a later disconnect is not reported here.
    connect(m_session, &NntpSession::disconnected, this,
            [this] { fail(tr("The server closed the connection before it was ready.")); });
}

bool ServerConnector::isStored(const QString &name, const ServerList &servers)
{
    return servers.names().contains(name);
}

QString ServerConnector::unknownServerText(const QString &name)
{
    return tr("Unknown server \"%1\": \"quorvane servers\" lists the stored ones; add it in the window first.")
        .arg(name);
}

Result<ConnectionSettings> ServerConnector::settingsFor(const ServerChoice &choice, const LogonStore &logons,
                                                        const Preferences &preferences)
{
    ServerProfile server = logons.profile(choice.name);
    server.name = choice.name;
    // The port comes from the command, else from the default for the chosen security, never from
    // the stored profile.
    server.security = choice.security.value_or(server.security);
    server.port = choice.port.value_or(defaultPort(server.security));
    if (!choice.trustFingerprint.isEmpty())
        server.trustedFingerprint = choice.trustFingerprint;
    QString password;
    // A password is needed only for an account; one that cannot be read is a problem, and no
    // attempt is made without it.
    if (!server.user.isEmpty()) {
        const Result<QString> stored = logons.password(choice.name);
        if (!stored)
            return Problem{tr("The password stored for %1 cannot be read with this user's password key (the keyring "
                              "did not answer, or the key file is not the one it was stored with); type it again in "
                              "the window.")
                               .arg(choice.name)};
        password = *stored;
    }
    return connectionSettingsFor(server, password, preferences);
}

void ServerConnector::open(const ConnectionSettings &settings)
{
    m_settings = settings;
    // Normalized so the comparison in the ready handler does not depend on how the fingerprint was
    // written.
    m_settings.trustedFingerprint = normalizedFingerprint(settings.trustedFingerprint);
    m_open = true;
    // A clear-text password from an older settings file never outlives its first use, as in the
    // window: it is stored protected before it goes to the server.
    if (!settings.user.isEmpty())
        m_logons.protectClearPassword(settings.host);
    // m_open is already set, so a session that cannot start is reported through fail().
    if (Result<void> started = m_session->connectToServer(settings); !started)
        fail(started.errorString());
}

void ServerConnector::fail(const QString &message)
{
    // Only the first failure of an attempt is reported, and the session is aborted before failed()
    // is emitted.
    if (!m_open)
        return;
    m_open = false;
    m_session->abort();
    emit failed(message, ExitConnectionFailed);
}

} // namespace Quorvane::Cli
