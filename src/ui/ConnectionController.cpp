#include "ConnectionController.h"

#include "ConnectionAdvice.h"
#include "MessageBoxes.h"
#include "PasswordKeyGate.h"
#include "ServerPage.h"
#include "StatusStrip.h"
#include "app/ProductInfo.h"
#include "nntp/ConnectionSettings.h"
#include "program/ConnectionSetup.h"
#include "servers/LogonStore.h"

#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/**
 * A SHA-256 fingerprint as people compare it: upper-case byte pairs between colons, eight to a
 * line, so the whole of it shows in a message box at any font size (a line of it cannot wrap).
 */
QString fingerprintLines(const QString &fingerprint)
{
    const QString hex = normalizedFingerprint(fingerprint).toUpper();
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        pairs << hex.mid(i, 2);
    if (pairs.isEmpty())
        return fingerprint;
    QStringList lines;
    for (qsizetype i = 0; i < pairs.size(); i += 8)
        lines << pairs.mid(i, 8).join(u':');
    return u"\n  "_s + lines.join(u"\n  "_s);
}

} // namespace

ConnectionController::ConnectionController(ServerPage &page, StatusStrip &status, LogonStore &logons,
                                           const Preferences &preferences, NntpSession *session, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_status(status)
    , m_logons(logons)
    , m_preferences(preferences)
    , m_session(session)
    , m_monitor(new QTimer(this))
{
    connect(&m_page, &ServerPage::connectRequested, this, &ConnectionController::connectWith);
    connect(&m_page, &ServerPage::connectRefused, this, &ConnectionController::information);
    // Only to the server the page shows: one picked since, or other settings, take Connect.
    connect(&m_page, &ServerPage::serverPicked, this, [this] { setReconnectable(false); });
    connect(&m_page, &ServerPage::securityPicked, this, [this] { setReconnectable(false); });
    connect(&m_page, &ServerPage::disconnectRequested, this, [this] {
        setReconnectable(false);
        resetConnection();
    });

    connect(session, &NntpSession::authenticating, this, &ConnectionController::onAuthenticating);
    connect(session, &NntpSession::ready, this, &ConnectionController::onReady);
    connect(session, &NntpSession::greetingRefused, this, [this](const Reply &reply) { showRefusal(reply.text()); });
    connect(session, &NntpSession::logonRefused, this, [this](const Reply &reply) { showRefusal(reply.text()); });
    connect(session, &NntpSession::startTlsRefused, this, [this](const Reply &reply) {
        showRefusal(withConnectionAdvice(reply.text(), ConnectionFailure::StartTls, reply.text()));
    });
    connect(session, &NntpSession::networkError, this, &ConnectionController::showNetworkError);
    connect(session, &NntpSession::protocolError, this, [this](const QString &description) {
        information(tr("The server sent something that is not a news server's reply, so the connection was closed: %1")
                        .arg(description));
    });
    connect(session, &NntpSession::tlsDecisionNeeded, this, &ConnectionController::askToTrust);
    // The words follow the session at once, not only at the next tick: the lights (which follow the
    // session) and the words never tell two stories.
    connect(session, &NntpSession::stateChanged, this, &ConnectionController::updateStatus);
    connect(session, &NntpSession::disconnected, this, [this] {
        emit connectionLost();
        resetConnection();
    });

    // The status monitor runs from the window's creation to its end.
    m_monitor->setObjectName(u"Timer1"_s);
    m_monitor->setInterval(500);
    connect(m_monitor, &QTimer::timeout, this, &ConnectionController::updateStatus);
    m_monitor->start();
}

QWidget *ConnectionController::dialogParent() const
{
    return m_page.window();
}

void ConnectionController::connectToServer()
{
    const Result<ConnectionSettings> settings = m_page.connectionSettings();
    if (!settings) {
        information(settings.problem().message);
        return;
    }
    connectWith(*settings);
}

void ConnectionController::connectWith(ConnectionSettings settings)
{
    if (m_gate && !m_gate->isReady() && !settings.user.isEmpty()) {
        // The stored password may still be in clear text: it is protected before it is used.
        m_gate->whenReady(this, [this, settings] { connectWith(settings); });
        return;
    }
    const ServerProfile server{
        settings.host, settings.port, settings.security, settings.user, {}, m_logons.trustedCertificate(settings.host)};
    const Result<ConnectionSettings> usable = connectionSettingsFor(server, settings.password, m_preferences);
    if (!usable) {
        information(usable.errorString());
        return;
    }
    settings = *usable;
    m_lastSettings = settings;
    m_endingAsDone = false;
    setReconnectable(false);
    // The connection belongs to the server chosen now: the server choice stays fixed until the
    // connection is reset, so a cache file is never written under another server's name.
    m_server = settings.host;
    if (!settings.user.isEmpty())
        m_logons.protectClearPassword(settings.host); // a clear-text password never outlives its first use
    setLoginAccepted(false);
    if (const Result<void> started = m_session->connectToServer(settings); !started) {
        information(started.errorString());
        resetConnection();
    }
}

void ConnectionController::setLoginAccepted(bool accepted)
{
    if (m_loginAccepted == accepted)
        return;
    m_loginAccepted = accepted;
    emit loginAcceptedChanged(accepted);
}

void ConnectionController::setReconnectable(bool reconnectable)
{
    if (m_reconnectable == reconnectable)
        return;
    m_reconnectable = reconnectable;
    emit reconnectableChanged(reconnectable);
}

void ConnectionController::endAsDone()
{
    m_endingAsDone = true;
    if (!m_session || !m_session->quit())
        resetConnection();
}

bool ConnectionController::canReconnect() const
{
    return m_reconnectable && m_lastSettings.has_value();
}

bool ConnectionController::reconnect()
{
    if (!canReconnect() || m_session->state() != NntpSession::State::Closed)
        return false;
    connectWith(*m_lastSettings);
    return true;
}

void ConnectionController::onAuthenticating()
{
    m_status.setReadyText(tr("Authorizing. Please Wait....."));
}

void ConnectionController::onReady()
{
    m_status.setReadyText(tr("You may now proceed"));
    setLoginAccepted(true);
}

void ConnectionController::showRefusal(const QString &serverLine)
{
    showInformation(dialogParent(), serverLine, [this] { resetConnection(); });
}

void ConnectionController::showNetworkError(const QString &description)
{
    emit connectionLost();
    const QString text =
        withConnectionAdvice(tr("Error: %1").arg(description), ConnectionFailure::Network, description);
    showMessage(dialogParent(), QMessageBox::Warning, connectionFailureTitle(description), text, QMessageBox::Ok,
                [this](QMessageBox::StandardButton) { resetConnection(); });
}

void ConnectionController::askToTrust(const TlsPeerInfo &peer)
{
    const QString server = m_server;
    QString text = tr("The certificate of %1 could not be verified.\n\nIssued by: %2\nSubject: %3\n"
                      "SHA-256 fingerprint: %4\n\nProblems:\n")
                       .arg(peer.host, peer.issuer, peer.subject, fingerprintLines(peer.fingerprint));
    for (const QString &error : peer.errors)
        text += u"  - "_s + error + u'\n';
    text += tr("\nTrust this certificate for %1 from now on and connect again?").arg(server);
    // Trusting is the exception: No is the default, the focus and the answer to Escape.
    QMessageBox *box = openMessage(dialogParent(), QMessageBox::Warning, Product::applicationTitle(), text,
                                   QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    // The fingerprint is there to be compared with one got elsewhere: it can be selected and copied.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    connect(box, &QMessageBox::finished, this, [this, box, server, fingerprint = peer.fingerprint] {
        const bool trusted = box->standardButton(box->clickedButton()) == QMessageBox::Yes;
        resetConnection();
        if (!trusted)
            return;
        m_logons.storeTrustedCertificate(server, fingerprint);
        if (m_page.chosenServer() == server)
            connectToServer();
    });
}

void ConnectionController::information(const QString &text)
{
    showMessage(dialogParent(), QMessageBox::Information, Product::applicationTitle(), text);
}

void ConnectionController::resetConnection()
{
    if (m_resetting)
        return;
    m_resetting = true;
    setLoginAccepted(false);
    // What the readiness line said belongs to the connection that ends here.
    m_status.setReadyText(QString());
    setReconnectable(m_endingAsDone && m_lastSettings.has_value());
    m_endingAsDone = false;
    emit connectionReset(); // a run stops, a download notice closes
    if (m_session)
        m_session->abort();
    m_resetting = false;
}

void ConnectionController::updateStatus()
{
    const NntpSession::LinkStatus link = m_session->linkStatus();
    m_status.setStatusToolTip(m_session->isCompressed() ? tr("The connection is compressed (COMPRESS DEFLATE).")
                                                        : QString());
    switch (link) {
    case NntpSession::LinkStatus::Closed:
        m_status.setStatusText(tr("Connection: Closed"));
        break;
    case NntpSession::LinkStatus::Connecting:
        m_status.setStatusText(tr("Connection: Connecting"));
        break;
    case NntpSession::LinkStatus::Connected:
        m_status.setStatusText(tr("Connection: Connected"));
        break;
    case NntpSession::LinkStatus::Other:
        return;
    }
    emit linkObserved(link);
}

} // namespace Quorvane
