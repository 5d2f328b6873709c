#include "FakeSocket.h"

using namespace Qt::Literals::StringLiterals;

namespace QuorvaneTest {

// Stands in for a network socket so a test can drive a session by hand. Writes pile up until
// writtenStuff() takes them, and the fake* calls play the server's side by setting the state first
// and then emitting the matching signal. goDown() is the single way down and emits disconnected()
// only when the link was up.
void FakeSocket::connectToHost(const QString &host, quint16 port, Transport transport)
{
    m_host = host;
    m_port = port;
    m_transport = transport;
    ++m_connectCount;
    // A new connection starts unencrypted and with no unread input. Bytes already written are kept
    // until writtenStuff() takes them.
    m_encrypted = false;
    m_encryptionStarted = false;
    m_incoming.clear();
    m_state = QAbstractSocket::ConnectingState;
}

void FakeSocket::startClientEncryption()
{
    m_encryptionStarted = true;
}

void FakeSocket::ignoreSslErrors()
{
    m_ignoreSslErrors = true;
}

void FakeSocket::write(const QByteArray &bytes)
{
    m_written.append(bytes);
}

QByteArray FakeSocket::readAll()
{
    // Each call hands over what has arrived and empties the buffer, so no bytes are read twice.
    return std::exchange(m_incoming, QByteArray());
}

void FakeSocket::disconnectFromHost()
{
    goDown();
}

void FakeSocket::abort()
{
    goDown();
}

QByteArray FakeSocket::writtenStuff()
{
    return std::exchange(m_written, QByteArray());
}

void FakeSocket::fakeConnect()
{
    // The state changes before the signal, so slots already see ConnectedState.
    m_state = QAbstractSocket::ConnectedState;
    emit connected();
}

void FakeSocket::fakeEncrypted()
{
    m_encrypted = true;
    emit encrypted();
}

void FakeSocket::fakeReading(const QByteArray &bytes)
{
    m_incoming.append(bytes);
    emit readyRead();
}

void FakeSocket::fakeDisconnect()
{
    goDown();
}

void FakeSocket::fakeError(QAbstractSocket::SocketError error, const QString &description)
{
    // The error goes out while the state is still as it was; disconnected() follows only if the
    // link was up.
    emit errorOccurred(error, description);
    goDown();
}

bool FakeSocket::fakeUntrustedPeer(const Quorvane::TlsPeerInfo &peer)
{
    // The flag is cleared first, so only an ignoreSslErrors() call made by a slot during this emit
    // accepts the peer.
    m_ignoreSslErrors = false;
    emit tlsPeerUntrusted(peer);
    if (m_ignoreSslErrors)
        return true;
    fakeError(QAbstractSocket::SslHandshakeFailedError, u"The TLS/SSL handshake failed"_s);
    return false;
}

void FakeSocket::goDown()
{
    // Like QAbstractSocket: disconnected() only for a link that was up.
    const bool wasUp = m_state == QAbstractSocket::ConnectedState || m_state == QAbstractSocket::ClosingState;
    // Going down from ConnectingState, for example on a refused connection, emits nothing.
    m_state = QAbstractSocket::UnconnectedState;
    m_encrypted = false;
    if (wasUp)
        emit disconnected();
}

} // namespace QuorvaneTest
