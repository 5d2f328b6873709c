#include "ConnectionController.h"

#include "NamedControl.h"

#include "MessageBoxes.h"
#include "app/ProductInfo.h"
#include "app/SettingsStore.h"
#include "nntp/ConnectionSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/** The wait for the server from the settings; the session's default when the entry is not a positive number. */
std::chrono::milliseconds replyTimeout(const SettingsStore &store)
{
    bool ok = false;
    const int seconds = store.get(settingAddress(Setting::ReplyTimeout)).toInt(&ok);
    if (!ok || seconds < 1)
        return NntpSession::DefaultReplyTimeout;
    return std::chrono::seconds(seconds);
}

Security securityFromText(const QString &text)
{
    if (text == u"TLS")
        return Security::Tls;
    if (text == u"STARTTLS")
        return Security::StartTls;
    return Security::None;
}

} // namespace

ConnectionController::ConnectionController(QWidget *root, SettingsStore &store, NntpSession *session, QObject *parent)
    : QObject(parent)
    , m_root(root)
    , m_store(store)
    , m_session(session)
    , m_monitor(new QTimer(this))
    , m_servers(namedControl<QComboBox>(root, u"cboserver"_s))
    , m_security(namedControl<QComboBox>(root, u"cbosecurity"_s))
    , m_port(namedControl<QLineEdit>(root, u"txtport"_s))
    , m_user(namedControl<QLineEdit>(root, u"txtuser"_s))
    , m_password(namedControl<QLineEdit>(root, u"txtpass"_s))
    , m_connect(namedControl<QPushButton>(root, u"cmdconnect"_s))
    , m_disconnect(namedControl<QPushButton>(root, u"cmddisconnect"_s))
    , m_addServer(namedControl<QPushButton>(root, u"cmdserveradd"_s))
    , m_deleteServer(namedControl<QPushButton>(root, u"cmdServerDelete"_s))
    , m_getGroups(namedControl<QPushButton>(root, u"cmdgetgroups"_s))
    , m_post(namedControl<QPushButton>(root, u"cmdpost"_s))
    , m_state(namedControl<QLabel>(root, u"lblstate"_s))
    , m_ready(namedControl<QLabel>(root, u"lblready"_s))
    , m_imgConnected(namedControl<QLabel>(root, u"img_connected"_s))
    , m_imgNotConnected(namedControl<QLabel>(root, u"img_notconnected"_s))
    , m_imgReady(namedControl<QLabel>(root, u"img_ready"_s))
    , m_imgNotReady(namedControl<QLabel>(root, u"img_notready"_s))
{
    connect(m_connect, &QPushButton::clicked, this, &ConnectionController::connectToServer);
    connect(m_disconnect, &QPushButton::clicked, this, &ConnectionController::resetConnection);

    connect(session, &NntpSession::stateChanged, this, &ConnectionController::onSessionState);
    connect(session, &NntpSession::authenticating, this, &ConnectionController::onAuthenticating);
    connect(session, &NntpSession::ready, this, &ConnectionController::onReady);
    connect(session, &NntpSession::greetingRefused, this, [this](const Reply &reply) { showRefusal(reply.text()); });
    connect(session, &NntpSession::logonRefused, this, [this](const Reply &reply) { showRefusal(reply.text()); });
    connect(session, &NntpSession::startTlsRefused, this, [this](const Reply &reply) { showRefusal(reply.text()); });
    connect(session, &NntpSession::networkError, this, &ConnectionController::showNetworkError);
    connect(session, &NntpSession::protocolError, this, [this](const QString &description) {
        information(Product::applicationTitle(), u"The server sent something that is not a news server's reply, so the "
                                                 "connection was closed: "_s +
                                                     description);
    });
    connect(session, &NntpSession::tlsDecisionNeeded, this, &ConnectionController::askToTrust);
    connect(session, &NntpSession::disconnected, this, &ConnectionController::resetConnection);

    // The status monitor runs from the window's creation to its end.
    m_monitor->setObjectName(u"Timer1"_s);
    m_monitor->setInterval(500);
    connect(m_monitor, &QTimer::timeout, this, &ConnectionController::updateStatus);
    m_monitor->start();
}

void ConnectionController::connectToServer()
{
    if (m_servers->currentIndex() < 0 || m_servers->currentText().isEmpty()) {
        information(Product::applicationTitle(), u"Choose a server from the list before connecting."_s);
        return;
    }
    const std::optional<quint16> port = parsePort(m_port->text());
    if (!port) {
        information(Product::applicationTitle(), u"The port must be a whole number from 1 to 65535."_s);
        return;
    }
    ConnectionSettings settings;
    settings.host = m_servers->currentText();
    settings.port = *port;
    settings.security = securityFromText(m_security->currentText());
    settings.user = m_user->text();
    settings.password = m_password->text();
    settings.trustedFingerprint = m_store.get(settingAddress(Setting::ServerTrustedCertificate, settings.host));

    if (const Result<void> usable = checkConnectionSettings(settings); !usable) {
        information(Product::applicationTitle(), usable.errorString());
        return;
    }
    m_addServer->setEnabled(false);
    // The connection belongs to the server chosen now: the server box, the port and the security
    // choice stay fixed until the connection is reset, so a cache file is never written under
    // another server's name.
    m_servers->setEnabled(false);
    m_port->setEnabled(false);
    m_security->setEnabled(false);
    m_server = settings.host;
    m_loginAccepted = false;
    m_session->setReplyTimeout(replyTimeout(m_store));
    if (const Result<void> started = m_session->connectToServer(settings); !started) {
        information(Product::applicationTitle(), started.errorString());
        resetConnection();
    }
}

void ConnectionController::onSessionState(NntpSession::State state)
{
    // The link stands once the session leaves Connecting for the TLS handshake or the greeting.
    if (state == NntpSession::State::TlsHandshake || state == NntpSession::State::Greeting) {
        m_disconnect->setEnabled(true);
        m_addServer->setEnabled(false);
        m_deleteServer->setEnabled(false);
    }
}

void ConnectionController::onAuthenticating()
{
    m_ready->setText(u"Authorizing. Please Wait....."_s);
    m_imgReady->hide();
    m_imgNotReady->show();
}

void ConnectionController::onReady()
{
    m_loginAccepted = true;
    m_ready->setText(u"You may now proceed"_s);
    m_getGroups->setEnabled(true);
    m_imgNotReady->hide();
    m_imgReady->show();
}

void ConnectionController::showRefusal(const QString &serverLine)
{
    showInformation(m_root, serverLine, [this] { resetConnection(); });
}

void ConnectionController::showNetworkError(const QString &description)
{
    showMessage(m_root, QMessageBox::Information, description, u"Error: "_s + description, QMessageBox::Ok,
                [this](QMessageBox::StandardButton) { resetConnection(); });
}

void ConnectionController::askToTrust(const TlsPeerInfo &peer)
{
    const QString server = m_server;
    QString text =
        u"The certificate of %1 could not be verified.\n\nIssued by: %2\nSubject: %3\n"
        "SHA-256 fingerprint: %4\n\nProblems:\n"_s.arg(peer.host, peer.issuer, peer.subject, peer.fingerprint);
    for (const QString &error : peer.errors)
        text += u"  - "_s + error + u'\n';
    text += u"\nTrust this certificate for %1 from now on and connect again?"_s.arg(server);
    showMessage(m_root, QMessageBox::Warning, Product::applicationTitle(), text, QMessageBox::Yes | QMessageBox::No,
                [this, server, fingerprint = peer.fingerprint](QMessageBox::StandardButton answer) {
                    resetConnection();
                    if (answer != QMessageBox::Yes)
                        return;
                    m_store.save(settingAddress(Setting::ServerTrustedCertificate, server), fingerprint);
                    if (m_servers->currentText() == server)
                        connectToServer();
                });
}

void ConnectionController::information(const QString &title, const QString &text)
{
    showMessage(m_root, QMessageBox::Information, title, text);
}

void ConnectionController::resetConnection()
{
    if (m_resetting)
        return;
    m_resetting = true;
    m_loginAccepted = false; // 1
    for (QWidget *w :
         {static_cast<QWidget *>(m_addServer), static_cast<QWidget *>(m_deleteServer),
          static_cast<QWidget *>(m_servers), static_cast<QWidget *>(m_port), static_cast<QWidget *>(m_security)})
        w->setEnabled(true); // 2
    emit connectionReset();  // 3, 4, 8: run and notice
    if (m_session)
        m_session->abort(); // 5
    m_imgConnected->hide(); // 6
    m_imgNotConnected->show();
    m_imgReady->hide();
    m_imgNotReady->hide();
    m_connect->setEnabled(true); // 7
    for (QPushButton *b : {m_disconnect, m_getGroups, m_post})
        b->setEnabled(false);
    m_resetting = false;
}

void ConnectionController::updateStatus()
{
    switch (m_session->linkStatus()) {
    case NntpSession::LinkStatus::Closed:
        m_state->setText(u"Connection: Closed"_s);
        m_imgConnected->hide();
        m_ready->hide();
        m_disconnect->setEnabled(false);
        m_getGroups->setEnabled(false);
        m_connect->setEnabled(true);
        break;
    case NntpSession::LinkStatus::Connecting:
        m_state->setText(u"Connection: Connecting"_s);
        m_servers->setEnabled(false);
        m_port->setEnabled(false);
        m_connect->setEnabled(false);
        m_getGroups->setEnabled(false);
        m_disconnect->setEnabled(true);
        break;
    case NntpSession::LinkStatus::Connected:
        m_state->setText(u"Connection: Connected"_s);
        m_connect->setEnabled(false);
        m_disconnect->setEnabled(true);
        m_getGroups->setEnabled(true);
        m_post->setEnabled(true);
        m_imgConnected->show();
        m_imgNotConnected->hide();
        m_ready->show();
        break;
    case NntpSession::LinkStatus::Other:
        break;
    }
}

} // namespace Quorvane
