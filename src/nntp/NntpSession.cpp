#include "nntp/NntpSession.h"

#include "nntp/DeflateSocket.h"

#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

NntpSession::NntpSession(NntpSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(new DeflateSocket(socket, this))
    , m_replyTimer(new QTimer(this))
{
    m_replyTimer->setSingleShot(true);
    m_replyTimer->setTimerType(Qt::PreciseTimer); // never gives up before the time it names
    connect(m_replyTimer, &QTimer::timeout, this, &NntpSession::onReplyTimeout);
    connect(m_socket, &NntpSocket::connected, this, &NntpSession::onConnected);
    connect(m_socket, &NntpSocket::encrypted, this, &NntpSession::onEncrypted);
    connect(m_socket, &NntpSocket::readyRead, this, &NntpSession::onReadyRead);
    connect(m_socket, &NntpSocket::disconnected, this, &NntpSession::onDisconnected);
    connect(m_socket, &NntpSocket::errorOccurred, this, &NntpSession::onError);
    connect(m_socket, &NntpSocket::tlsPeerUntrusted, this, &NntpSession::onUntrustedPeer);
}

void NntpSession::setReplyTimeout(std::chrono::milliseconds timeout)
{
    // A timer counts in int milliseconds: a wait longer than a day is taken as a day.
    constexpr std::chrono::milliseconds longest = std::chrono::hours(24);
    m_replyTimeout = timeout.count() >= 1 ? std::min(timeout, longest) : DefaultReplyTimeout;
}

Result<void> NntpSession::connectToServer(const ConnectionSettings &settings)
{
    if (Result<void> usable = checkConnectionSettings(settings); !usable)
        return usable;
    if (m_state != State::Closed)
        shutDown();

    m_settings = settings;
    m_postingAllowed = false;
    m_capabilitiesAsked = false;
    m_capabilities.clear();
    m_compressAsked = false;
    m_afterCompressReply.clear();
    m_peerUntrusted = false;
    m_listCount = 0;
    // The greeting is the first reply: it is answered before anything is sent.
    m_queue.push_back(Command{Kind::Greeting});
    m_queue.front().sent = true;
    setState(State::Connecting);
    m_socket->connectToHost(settings.host, settings.port,
                            settings.security == Security::Tls ? NntpSocket::Transport::Tls
                                                               : NntpSocket::Transport::Plain);
    restartReplyTimer();
    return {};
}

bool NntpSession::list()
{
    return enqueue(Command{Kind::List});
}

bool NntpSession::listNewsgroups()
{
    return enqueue(Command{Kind::ListNewsgroups});
}

quint64 NntpSession::post(const QByteArray &article)
{
    if (!article.endsWith("\r\n.\r\n"))
        return 0;
    Command command{Kind::Post};
    command.postId = m_nextPostId;
    command.article = article;
    if (!enqueue(std::move(command)))
        return 0;
    return m_nextPostId++;
}

quint64 NntpSession::stat(const QByteArray &messageId)
{
    const bool wellFormed = messageId.size() >= 3 && messageId.startsWith('<') && messageId.endsWith('>') &&
                            std::none_of(messageId.cbegin(), messageId.cend(),
                                         [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
    if (!wellFormed)
        return 0;
    Command command{Kind::Stat};
    command.postId = m_nextPostId;
    command.article = messageId;
    if (!enqueue(std::move(command)))
        return 0;
    return m_nextPostId++;
}

bool NntpSession::quit()
{
    return enqueue(Command{Kind::Quit});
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

void NntpSession::onConnected()
{
    if (m_state != State::Connecting)
        return;
    restartReplyTimer();
    setState(m_settings.security == Security::Tls ? State::TlsHandshake : State::Greeting);
}

void NntpSession::onEncrypted()
{
    if (m_state != State::TlsHandshake)
        return;
    restartReplyTimer();
    if (m_settings.security == Security::Tls)
        setState(State::Greeting);
    else
        startLogonOrBeReady(); // RFC 4642: the conversation goes on as after the greeting
}

void NntpSession::onReadyRead()
{
    QByteArray bytes = m_socket->readAll();
    // Nothing is read while closed or before a channel is encrypted: plain text that arrives
    // between "382" and the end of the handshake may have been injected and is dropped.
    if (m_state == State::Closed || m_state == State::Connecting || m_state == State::TlsHandshake)
        return;
    restartReplyTimer(); // the server is alive: its next reply gets a full wait
    takeBytes(std::move(bytes));
}

void NntpSession::takeBytes(QByteArray bytes)
{
    // The reply to "COMPRESS DEFLATE" is the last line in clear: after a "206" whatever follows its
    // LF is already compressed, so it must never reach the line framer.
    if (!m_queue.empty() && m_queue.front().kind == Kind::Compress) {
        if (const qsizetype end = bytes.indexOf('\n'); end >= 0) {
            m_afterCompressReply = bytes.mid(end + 1);
            bytes.truncate(end + 1);
        }
    }

    const quint64 connection = m_connection;
    QByteArrayList lines;
    const bool whole = m_framer.append(bytes, lines);
    QByteArrayList listBatch;
    for (QByteArray &line : lines) {
        if (!handleLine(line, listBatch) || connection != m_connection)
            return;
    }
    flushListBatch(listBatch);
    if (!whole && connection == m_connection)
        failProtocol(u"The server sent a line longer than %1 bytes."_s.arg(LineFramer::MaxLineLength));
    if (connection != m_connection)
        return;
    // Compression was refused, yet the server went on: those bytes are read in clear, as usual.
    if (!m_afterCompressReply.isEmpty()) {
        takeBytes(std::exchange(m_afterCompressReply, QByteArray()));
        return;
    }
    if (!awaitingServer())
        m_replyTimer->stop();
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
    shutDown();
    emit networkError(description);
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
    const qint64 seconds = (m_replyTimeout.count() + 999) / 1000;
    shutDown();
    emit networkError(seconds == 1 ? u"The server did not answer within 1 second."_s
                                   : u"The server did not answer within %1 seconds."_s.arg(seconds));
}

bool NntpSession::handleLine(QByteArray &line, QByteArrayList &listBatch)
{
    const quint64 connection = m_connection;
    if (!m_queue.empty() && m_queue.front().inData && m_queue.front().kind == Kind::Capabilities)
        return takeCapabilityLine(line);
    if (!m_queue.empty() && m_queue.front().inData) {
        if (!isEndOfData(line)) {
            unstuffDataLine(line);
            ++m_listCount;
            listBatch.append(std::move(line));
            return true;
        }
        flushListBatch(listBatch);
        if (connection != m_connection)
            return false;
        m_queue.pop_front();
        emit listFinished(m_listCount);
        if (connection != m_connection)
            return false;
        sendNext();
        return connection == m_connection;
    }

    const std::optional<Reply> reply = Reply::parse(line);
    if (!reply) {
        failProtocol(u"The server sent something that is not an NNTP reply: %1"_s.arg(serverText(line.left(80))));
        return false;
    }
    handleReply(*reply);
    // After "382" the rest of the read is plain text from before the handshake: dropped.
    return connection == m_connection && m_state != State::TlsHandshake;
}

void NntpSession::handleReply(const Reply &reply)
{
    if (m_queue.empty() || !m_queue.front().sent) {
        failProtocol(u"The server sent a reply that answers no command: %1"_s.arg(reply.text()));
        return;
    }
    Command &head = m_queue.front();
    switch (head.kind) {
    case Kind::Greeting:
        handleGreeting(reply);
        break;
    case Kind::StartTls:
        handleStartTls(reply);
        break;
    case Kind::Capabilities:
        handleCapabilities(reply);
        break;
    case Kind::AuthUser:
    case Kind::AuthPass:
        handleLogon(head, reply);
        break;
    case Kind::Compress:
        handleCompress(reply);
        break;
    case Kind::List:
    case Kind::ListNewsgroups:
        handleList(reply);
        break;
    case Kind::Post:
        handlePost(head, reply);
        break;
    case Kind::Stat:
        handleStat(reply);
        break;
    case Kind::Quit:
        handleQuit(reply);
        break;
    }
}

void NntpSession::handleGreeting(const Reply &reply)
{
    m_queue.pop_front();
    if (reply.code == 200 || reply.code == 201) {
        const quint64 connection = m_connection;
        m_postingAllowed = reply.code == 200;
        emit greeted(reply);
        if (connection != m_connection)
            return;
        if (m_settings.security == Security::StartTls) {
            m_queue.push_front(Command{Kind::StartTls});
            setState(State::StartingTls);
            sendNext();
        } else {
            startLogonOrBeReady();
        }
        return;
    }
    if (reply.code >= 400) {
        shutDown();
        emit greetingRefused(reply);
        return;
    }
    failProtocol(u"The server's greeting is not one of 200, 201, 400 or 502: %1"_s.arg(reply.text()));
}

void NntpSession::handleStartTls(const Reply &reply)
{
    m_queue.pop_front();
    if (reply.code == 382) {
        m_framer.clear();
        setState(State::TlsHandshake);
        m_socket->startClientEncryption();
        return;
    }
    shutDown();
    emit startTlsRefused(reply);
}

void NntpSession::handleCapabilities(const Reply &reply)
{
    if (reply.code == 101) {
        m_queue.front().inData = true;
        return;
    }
    // A server from before RFC 3977 does not know the command: it simply has no list to give.
    m_queue.pop_front();
    startLogonOrBeReady();
}

bool NntpSession::takeCapabilityLine(const QByteArray &line)
{
    const quint64 connection = m_connection;
    if (!isEndOfData(line)) {
        if (m_capabilities.size() >= MaxCapabilityLines) {
            failProtocol(u"The server's capability list is longer than %1 lines."_s.arg(MaxCapabilityLines));
            return false;
        }
        QByteArray capability = line;
        unstuffDataLine(capability);
        m_capabilities.append(capability);
        return true;
    }
    m_queue.pop_front();
    startLogonOrBeReady();
    return connection == m_connection;
}

void NntpSession::handleLogon(Command &command, const Reply &reply)
{
    const Kind kind = command.kind;
    m_queue.pop_front();
    if (reply.code == 281) {
        compressOrBeReady();
        return;
    }
    if (kind == Kind::AuthUser && reply.code == 381) {
        m_queue.push_front(Command{Kind::AuthPass});
        sendNext();
        return;
    }
    shutDown();
    emit logonRefused(reply);
}

void NntpSession::handleCompress(const Reply &reply)
{
    m_queue.pop_front();
    // 206: the server compresses from the byte after this line on, and expects the same of us.
    // Any other answer (403 cannot, 502 not now, 500 unknown) leaves the connection in clear.
    if (reply.code == 206)
        m_socket->startCompression(std::exchange(m_afterCompressReply, QByteArray()));
    becomeReady();
}

void NntpSession::handleList(const Reply &reply)
{
    if (reply.code == 215) {
        m_queue.front().inData = true;
        m_listCount = 0;
        return;
    }
    m_queue.pop_front();
    const quint64 connection = m_connection;
    emit listRefused(reply);
    if (connection == m_connection)
        sendNext();
}

void NntpSession::handlePost(Command &command, const Reply &reply)
{
    if (!command.articleSent && reply.code == 340) {
        command.articleSent = true;
        m_socket->write(command.article);
        command.article = QByteArray();
        return;
    }
    // Any other reply is the verdict: 240, 441, or a refusal of "post" itself (440 and the like),
    // in which case the article is never sent.
    const quint64 id = command.postId;
    m_queue.pop_front();
    const quint64 connection = m_connection;
    emit postVerdict(id, reply);
    if (connection == m_connection)
        sendNext();
}

void NntpSession::handleStat(const Reply &reply)
{
    const quint64 id = m_queue.front().postId;
    m_queue.pop_front();
    const quint64 connection = m_connection;
    emit statAnswered(id, reply);
    if (connection == m_connection)
        sendNext();
}

void NntpSession::handleQuit(const Reply &reply)
{
    m_queue.pop_front();
    const quint64 connection = m_connection;
    emit quitAnswered(reply);
    if (connection == m_connection)
        m_socket->disconnectFromHost();
}

void NntpSession::flushListBatch(QByteArrayList &listBatch)
{
    if (listBatch.isEmpty())
        return;
    emit listLines(listBatch, m_listCount);
    listBatch.clear();
}

void NntpSession::startLogonOrBeReady()
{
    if ((m_readsCapabilities || wantsCompression()) && !m_capabilitiesAsked) {
        m_capabilitiesAsked = true;
        m_queue.push_front(Command{Kind::Capabilities});
        setState(State::ReadingCapabilities);
        sendNext();
        return;
    }
    if (m_settings.user.isEmpty()) {
        compressOrBeReady();
        return;
    }
    m_queue.push_front(Command{Kind::AuthUser});
    setState(State::Authenticating);
    sendNext();
    emit authenticating();
}

void NntpSession::compressOrBeReady()
{
    if (wantsCompression() && !m_compressAsked && offersDeflate()) {
        m_compressAsked = true;
        m_queue.push_front(Command{Kind::Compress});
        setState(State::Compressing);
        sendNext();
        return;
    }
    becomeReady();
}

void NntpSession::becomeReady()
{
    setState(State::Ready);
    const quint64 connection = m_connection;
    emit ready();
    if (connection == m_connection)
        sendNext();
}

bool NntpSession::wantsCompression() const
{
    return m_settings.compress && m_settings.security == Security::None;
}

bool NntpSession::offersDeflate() const
{
    for (const QByteArray &capability : m_capabilities) {
        const QList<QByteArray> words = capability.simplified().split(' ');
        if (words.size() < 2 || words.front().compare("COMPRESS", Qt::CaseInsensitive) != 0)
            continue;
        for (qsizetype i = 1; i < words.size(); ++i) {
            if (words.at(i).compare("DEFLATE", Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

bool NntpSession::enqueue(Command command)
{
    if (m_state == State::Closed || m_state == State::Quitting)
        return false;
    for (const Command &queued : m_queue) {
        if (queued.kind == Kind::Quit)
            return false;
    }
    m_queue.push_back(std::move(command));
    sendNext();
    return true;
}

void NntpSession::sendNext()
{
    if (m_queue.empty() || m_queue.front().sent)
        return;
    Command &head = m_queue.front();
    const bool logonStep = head.kind == Kind::StartTls || head.kind == Kind::Capabilities ||
                           head.kind == Kind::AuthUser || head.kind == Kind::AuthPass || head.kind == Kind::Compress;
    if (!logonStep && m_state != State::Ready)
        return;
    head.sent = true;
    restartReplyTimer(); // a new command: its reply gets a full wait
    switch (head.kind) {
    case Kind::Greeting:
        break;
    case Kind::StartTls:
        writeLine("starttls");
        break;
    case Kind::Capabilities:
        writeLine("capabilities");
        break;
    case Kind::AuthUser:
        writeLine("authinfo user " + m_settings.user.toUtf8());
        break;
    case Kind::AuthPass:
        writeLine("authinfo pass " + m_settings.password.toUtf8());
        break;
    case Kind::Compress:
        writeLine("COMPRESS DEFLATE");
        break;
    case Kind::List:
        writeLine("list");
        break;
    case Kind::ListNewsgroups:
        writeLine("list newsgroups");
        break;
    case Kind::Post:
        writeLine("post");
        break;
    case Kind::Stat:
        writeLine("stat " + head.article);
        break;
    case Kind::Quit:
        setState(State::Quitting);
        writeLine("quit");
        break;
    }
}

void NntpSession::writeLine(const QByteArray &line)
{
    // With TLS chosen, only "starttls" may ever travel in clear; everything is built so this cannot
    // happen, and this check keeps it so.
    if (m_settings.security != Security::None && !m_socket->isEncrypted() && line != "starttls") {
        qWarning("NntpSession: refusing to send a command over an unencrypted channel");
        return;
    }
    m_socket->write(line + "\r\n");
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
    m_afterCompressReply.clear();
    m_peerUntrusted = false;
    m_state = State::Closed; // before abort(), so the socket's own signals are ignored
    m_replyTimer->stop();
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
    case State::Connecting:
    case State::TlsHandshake:
        return true;
    default:
        return !m_queue.empty() && m_queue.front().sent;
    }
}

void NntpSession::restartReplyTimer()
{
    m_replyTimer->start(m_replyTimeout);
}

} // namespace Quorvane
