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
    connect(m_session, &NntpSession::ready, this, [this] {
        if (!m_open)
            return;
        m_open = false;
        if (!m_settings.trustedFingerprint.isEmpty() &&
            normalizedFingerprint(m_logons.trustedCertificate(m_settings.host)) != m_settings.trustedFingerprint)
            m_logons.storeTrustedCertificate(m_settings.host, m_settings.trustedFingerprint);
        // A clear-text password from an older settings file never outlives its first use.
        if (!m_settings.user.isEmpty())
            m_logons.protectClearPassword(m_settings.host);
        emit ready();
    });
    connect(m_session, &NntpSession::greetingRefused, this,
            [this](const Reply &reply) { fail(u"The server refused the connection: "_s + reply.text()); });
    connect(m_session, &NntpSession::logonRefused, this, [this](const Reply &reply) {
        fail(u"The server refused the logon: "_s + reply.text() +
             u" (check the account and password stored for the server in the window)."_s);
    });
    connect(m_session, &NntpSession::startTlsRefused, this, [this](const Reply &reply) {
        fail(u"The server refused STARTTLS: "_s + reply.text() + u" (try --security tls --port 563)."_s);
    });
    connect(m_session, &NntpSession::tlsDecisionNeeded, this, [this](const TlsPeerInfo &peer) {
        fail(u"The server's certificate is not trusted (SHA-256 fingerprint "_s + peer.fingerprint +
             u"). If you trust it, run the command again with --trust-fingerprint "_s + peer.fingerprint + u'.');
    });
    connect(m_session, &NntpSession::networkError, this, [this](const QString &description) {
        fail(u"The connection failed: "_s + description + u" (check the server name and port)."_s);
    });
    connect(m_session, &NntpSession::protocolError, this,
            [this](const QString &description) { fail(u"The server broke the protocol: "_s + description); });
    connect(m_session, &NntpSession::disconnected, this,
            [this] { fail(u"The server closed the connection before it was ready."_s); });
}

bool ServerConnector::isStored(const QString &name, const ServerList &servers)
{
    return servers.names().contains(name);
}

QString ServerConnector::unknownServerText(const QString &name)
{
    return u"Unknown server \""_s + name +
           u"\": \"quorvane servers\" lists the stored ones; add it in the window first."_s;
}

Result<ConnectionSettings> ServerConnector::settingsFor(const ServerChoice &choice, const LogonStore &logons,
                                                        const Preferences &preferences)
{
    ServerProfile server = logons.profile(choice.name);
    server.name = choice.name;
    server.security = choice.security.value_or(server.security);
    server.port = choice.port.value_or(defaultPort(server.security));
    if (!choice.trustFingerprint.isEmpty())
        server.trustedFingerprint = choice.trustFingerprint;
    QString password;
    if (!server.user.isEmpty()) {
        const StoredPassword stored = logons.password(choice.name);
        if (stored.unreadable)
            return Problem{u"The password stored for "_s + choice.name +
                           u" cannot be read with this user's password key (the keyring did not answer, or "
                           u"the key file is not the one it was stored with); type it again in the window."_s};
        password = stored.password;
    }
    return connectionSettingsFor(server, password, preferences);
}

void ServerConnector::open(const ConnectionSettings &settings)
{
    m_settings = settings;
    m_settings.trustedFingerprint = normalizedFingerprint(settings.trustedFingerprint);
    m_open = true;
    if (Result<void> started = m_session->connectToServer(settings); !started)
        fail(started.errorString());
}

void ServerConnector::fail(const QString &message)
{
    if (!m_open)
        return;
    m_open = false;
    m_session->abort();
    emit failed(message, ExitConnectionFailed);
}

} // namespace Quorvane::Cli
