#include "nntp/NntpSession.h"

#include "nntp/DeflateSocket.h"

#include <QtGlobal>

#include <algorithm>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

using Step = LogonSequence::Step;

NntpSession::NntpSession(NntpSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(new DeflateSocket(socket, this))
    , m_watchdog(new ReplyWatchdog(this))
    , m_greetingWait(new QTimer(this))
{
    connect(m_watchdog, &ReplyWatchdog::expired, this, &NntpSession::onReplyTimeout);
    m_greetingWait->setSingleShot(true);
    connect(m_greetingWait, &QTimer::timeout, this, [this] {
        if (!awaitsGreetingOnTlsPort())
            return;
        shutDown();
        emit networkError(noGreetingOnTlsPortText(std::chrono::milliseconds(m_greetingWait->interval())));
    });
    connect(m_socket, &NntpSocket::connected, this, &NntpSession::onConnected);
    connect(m_socket, &NntpSocket::encrypted, this, &NntpSession::onEncrypted);
    connect(m_socket, &NntpSocket::readyRead, this, &NntpSession::onReadyRead);
    connect(m_socket, &NntpSocket::disconnected, this, &NntpSession::onDisconnected);
    connect(m_socket, &NntpSocket::errorOccurred, this, &NntpSession::onError);
    connect(m_socket, &NntpSocket::tlsPeerUntrusted, this, &NntpSession::onUntrustedPeer);
}

void NntpSession::setReplyTimeout(std::chrono::milliseconds timeout)
{
    m_watchdog->setTimeout(timeout);
}

Result<void> NntpSession::connectToServer(const ConnectionSettings &settings)
{
    if (Result<void> usable = checkConnectionSettings(settings); !usable)
        return usable;
    if (m_state != State::Closed)
        shutDown();

    m_settings = settings;
    m_logon = LogonSequence(settings, m_readsCapabilities);
    m_capabilityList = Capabilities();
    m_afterCompressReply.clear();
    m_peerUntrusted = false;
    m_listCount = 0;
    // The greeting is the first reply: it is answered before anything is sent.
    setState(State::Connecting);
    m_socket->connectToHost(settings.host, settings.port,
                            settings.security == Security::Tls ? NntpSocket::Transport::Tls
                                                               : NntpSocket::Transport::Plain);
    m_watchdog->restart();
    return {};
}

bool NntpSession::list()
{
    return enqueue(Command{NntpCommand::List});
}

bool NntpSession::listNewsgroups()
{
    return enqueue(Command{NntpCommand::ListNewsgroups});
}

quint64 NntpSession::post(const QByteArray &article)
{
    if (!article.endsWith("\r\n.\r\n"))
        return 0;
    Command command{NntpCommand::Post};
    command.payload = article;
    return enqueueNumbered(std::move(command));
}

quint64 NntpSession::stat(const QByteArray &messageId)
{
    if (!isMessageIdForWire(messageId))
        return 0;
    Command command{NntpCommand::Stat};
    command.payload = messageId;
    return enqueueNumbered(std::move(command));
}

bool NntpSession::quit()
{
    return enqueue(Command{NntpCommand::Quit});
}

void NntpSession::abort()
{
    if (m_state != State::Closed)
        shutDown();
}

bool NntpSession::isCompressed() const
{
    return m_state != State::Closed && m_socket->isCompressing();
}

NntpSession::LinkStatus NntpSession::linkStatus() const
{
    switch (m_socket->state()) {
    case QAbstractSocket::UnconnectedState:
        return LinkStatus::Closed;
    case QAbstractSocket::ConnectingState:
        return LinkStatus::Connecting;
    case QAbstractSocket::ConnectedState:
        return LinkStatus::Connected;
    default:
        return LinkStatus::Other;
    }
}

QString NntpSession::answeredWithoutEncryptionText()
{
    return tr("The server answered without encryption: choose no encryption or port 119.");
}

QString NntpSession::noGreetingOnTlsPortText(std::chrono::milliseconds waited)
{
    const qint64 seconds = std::max<qint64>(1, (waited.count() + 999) / 1000);
    return tr("The server sent no greeting within %n second(s) on port 563, the port of encrypted connections: "
              "choose TLS, or port 119 for no encryption.",
              nullptr, int(seconds));
}

bool NntpSession::awaitsGreetingOnTlsPort() const
{
    return m_state == State::Greeting && m_settings.security != Security::Tls &&
           m_settings.port == defaultPort(Security::Tls);
}

void NntpSession::onConnected()
{
    if (m_state != State::Connecting)
        return;
    m_watchdog->restart();
    setState(m_settings.security == Security::Tls ? State::TlsHandshake : State::Greeting);
    if (awaitsGreetingOnTlsPort()) {
        // A TLS server says nothing until the client's handshake: the greeting is not waited for long.
        m_greetingWait->start(std::min(PlainGreetingWait, m_watchdog->timeout()));
    }
}

void NntpSession::onEncrypted()
{
    if (m_state != State::TlsHandshake)
        return;
    m_watchdog->restart();
    if (m_settings.security == Security::Tls)
        setState(State::Greeting);
    else
        follow(m_logon.handshakeDone());
}

void NntpSession::onReadyRead()
{
    QByteArray bytes = m_socket->readAll();
    // Nothing is read while closed or before a channel is encrypted: plain text that arrives
    // between "382" and the end of the handshake may have been injected and is dropped.
    if (m_state == State::Closed || m_state == State::Connecting || m_state == State::TlsHandshake)
        return;
    m_watchdog->restart(); // the server is alive: its next reply gets a full wait
    m_greetingWait->stop();
    takeBytes(std::move(bytes));
}

void NntpSession::takeBytes(QByteArray bytes)
{
    // The reply to "COMPRESS DEFLATE" is the last line in clear: after a "206" whatever follows its
    // LF is already compressed, so it must never reach the line framer.
    if (m_state == State::Compressing) {
        if (const qsizetype end = bytes.indexOf('\n'); end >= 0) {
            m_afterCompressReply = bytes.mid(end + 1);
            bytes.truncate(end + 1);
        }
    }

    QByteArrayList lines;
    const bool whole = m_framer.append(bytes, lines);
    QByteArrayList listBatch;
    const bool current = survives([&] {
        for (QByteArray &line : lines) {
            if (!handleLine(line, listBatch))
                return;
        }
        flushListBatch(listBatch);
        if (!whole)
            failProtocol(u"The server sent a line longer than %1 bytes."_s.arg(LineFramer::MaxLineLength));
    });
    if (!current || m_state == State::Closed)
        return;
    // Compression was refused, yet the server went on: those bytes are read in clear, as usual.
    if (!m_afterCompressReply.isEmpty()) {
        takeBytes(std::exchange(m_afterCompressReply, QByteArray()));
        return;
    }
    if (!awaitingServer())
        m_watchdog->stop();
}

void NntpSession::onDisconnected()
{
    if (m_state == State::Closed)
        return;
    shutDown();
    emit disconnected();
}

void NntpSession::onError(QAbstractSocket::SocketError error, const QString &description)
{
    if (m_state == State::Closed)
        return;
    if (error == QAbstractSocket::RemoteHostClosedError && !m_peerUntrusted)
        return; // disconnected() follows and reports it
    if (m_socket->compressionFailed()) {
        failProtocol(u"The server's compressed data could not be read: %1"_s.arg(description));
        return;
    }
    if (m_peerUntrusted) {
        const TlsPeerInfo peer = m_untrustedPeer;
        shutDown();
        emit tlsDecisionNeeded(peer);
        return;
    }
    // TLS from the first byte met plain text: what came first was no handshake record but (as a rule) the
    // server's greeting, which OpenSSL reports as a record of an unknown protocol version.
    const bool plainAnswer = m_state == State::TlsHandshake && m_settings.security == Security::Tls &&
                             error == QAbstractSocket::SslHandshakeFailedError &&
                             description.contains(u"wrong version number"_s, Qt::CaseInsensitive);
    shutDown();
    emit networkError(plainAnswer ? answeredWithoutEncryptionText() : description);
}

void NntpSession::onUntrustedPeer(const TlsPeerInfo &peer)
{
    if (m_state != State::TlsHandshake)
        return;
    const QString trusted = normalizedFingerprint(m_settings.trustedFingerprint);
    if (!trusted.isEmpty() && trusted == normalizedFingerprint(peer.fingerprint)) {
        m_socket->ignoreSslErrors();
        return;
    }
    // The handshake fails once this slot returns; the decision is asked for when it has.
    m_untrustedPeer = peer;
    m_peerUntrusted = true;
}

void NntpSession::onReplyTimeout()
{
    if (m_state == State::Closed || !awaitingServer())
        return;
    const QString description =
        awaitsGreetingOnTlsPort() ? noGreetingOnTlsPortText(m_watchdog->timeout()) : m_watchdog->expiryText();
    shutDown();
    emit networkError(description);
}

bool NntpSession::handleLine(QByteArray &line, QByteArrayList &listBatch)
{
    if (m_logon.step() == Step::CapabilityList)
        return takeCapabilityLine(line);
    if (!m_queue.empty() && m_queue.front().inData)
        return takeListLine(line, listBatch);

    const std::optional<Reply> reply = Reply::parse(line);
    if (!reply) {
        failProtocol(u"The server sent something that is not an NNTP reply: %1"_s.arg(serverText(line.left(80))));
        return false;
    }
    const bool current = survives([&] {
        if (m_logon.isOver())
            handleReply(*reply);
        else
            handleLogonReply(*reply);
    });
    // After "382" the rest of the read is plain text from before the handshake: dropped.
    return current && m_state != State::TlsHandshake;
}

bool NntpSession::takeListLine(QByteArray &line, QByteArrayList &listBatch)
{
    if (!isEndOfData(line)) {
        unstuffDataLine(line);
        ++m_listCount;
        listBatch.append(std::move(line));
        return true;
    }
    if (!survives([&] { flushListBatch(listBatch); }))
        return false;
    m_queue.pop_front();
    return notifyAndGoOn([this] { emit listFinished(m_listCount); });
}

void NntpSession::handleReply(const Reply &reply)
{
    if (m_queue.empty() || !m_queue.front().sent) {
        failProtocol(u"The server sent a reply that answers no command: %1"_s.arg(reply.text()));
        return;
    }
    Command &head = m_queue.front();
    switch (head.kind) {
    case NntpCommand::List:
    case NntpCommand::ListNewsgroups:
        handleList(reply);
        break;
    case NntpCommand::Post:
        handlePost(head, reply);
        break;
    case NntpCommand::Stat:
        handleStat(reply);
        break;
    case NntpCommand::Quit:
        handleQuit(reply);
        break;
    default:
        break; // the logon's commands never wait in the queue
    }
}

void NntpSession::handleList(const Reply &reply)
{
    if (reply.code == 215) {
        m_queue.front().inData = true;
        m_listCount = 0;
        return;
    }
    m_queue.pop_front();
    notifyAndGoOn([&] { emit listRefused(reply); });
}

void NntpSession::handlePost(Command &command, const Reply &reply)
{
    if (!command.articleSent && reply.code == 340) {
        command.articleSent = true;
        m_socket->write(command.payload);
        command.payload = QByteArray();
        return;
    }
    // Any other reply is the verdict: 240, 441, or a refusal of "post" itself (440 and the like),
    // in which case the article is never sent.
    const quint64 id = command.id;
    m_queue.pop_front();
    notifyAndGoOn([&] { emit postVerdict(id, reply); });
}

void NntpSession::handleStat(const Reply &reply)
{
    const quint64 id = m_queue.front().id;
    m_queue.pop_front();
    notifyAndGoOn([&] { emit statAnswered(id, reply); });
}

void NntpSession::handleQuit(const Reply &reply)
{
    m_queue.pop_front();
    if (survives([&] { emit quitAnswered(reply); }))
        m_socket->disconnectFromHost();
}

void NntpSession::flushListBatch(QByteArrayList &listBatch)
{
    if (listBatch.isEmpty())
        return;
    emit listLines(listBatch, m_listCount);
    listBatch.clear();
}

void NntpSession::becomeReady()
{
    setState(State::Ready);
    notifyAndGoOn([this] { emit ready(); });
}

quint64 NntpSession::enqueueNumbered(Command command)
{
    command.id = m_nextPostId;
    if (!enqueue(std::move(command)))
        return 0;
    return m_nextPostId++;
}

bool NntpSession::enqueue(Command command)
{
    if (m_state == State::Closed || m_state == State::Quitting)
        return false;
    for (const Command &queued : m_queue) {
        if (queued.kind == NntpCommand::Quit)
            return false;
    }
    m_queue.push_back(std::move(command));
    sendNext();
    return true;
}

void NntpSession::sendNext()
{
    if (m_state != State::Ready || m_queue.empty() || m_queue.front().sent)
        return;
    Command &head = m_queue.front();
    head.sent = true;
    const NntpCommand command = head.kind;
    const QByteArray argument = command == NntpCommand::Stat ? head.payload : QByteArray();
    if (command == NntpCommand::Quit && !survives([this] { setState(State::Quitting); }))
        return;
    send(command, argument);
}

void NntpSession::send(NntpCommand command, const QByteArray &argument)
{
    m_watchdog->restart(); // a new command: its reply gets a full wait
    // With TLS chosen, only "starttls" may ever travel in clear; everything is built so this cannot
    // happen, and this check keeps it so.
    if (m_settings.security != Security::None && !m_socket->isEncrypted() && command != NntpCommand::StartTls) {
        qWarning("NntpSession: refusing to send a command over an unencrypted channel");
        return;
    }
    m_socket->write(commandLine(command, argument) + "\r\n");
}

void NntpSession::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void NntpSession::shutDown()
{
    ++m_connection;
    m_queue.clear();
    m_framer.clear();
    m_capabilityList = Capabilities();
    m_afterCompressReply.clear();
    m_peerUntrusted = false;
    m_state = State::Closed; // before abort(), so the socket's own signals are ignored
    m_watchdog->stop();
    m_greetingWait->stop();
    m_socket->abort();
    emit stateChanged(State::Closed);
}

void NntpSession::failProtocol(const QString &description)
{
    shutDown();
    emit protocolError(description);
}

bool NntpSession::awaitingServer() const
{
    switch (m_state) {
    case State::Closed:
        return false;
    case State::Ready:
    case State::Quitting:
        return !m_queue.empty() && m_queue.front().sent;
    default:
        return true; // connecting, a handshake, or a step of the logon waiting for its reply
    }
}

} // namespace Quorvane
