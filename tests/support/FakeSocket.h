#pragma once

#include "nntp/NntpSocket.h"

namespace QuorvaneTest {

/**
 * A scripted socket for tests: records what the session writes (writtenStuff()) and lets the test
 * play the server's side (fakeConnect(), fakeReading(), fakeDisconnect(), fakeError(),
 * fakeUntrustedPeer(), fakeEncrypted()). Nothing touches the network.
 */
class FakeSocket : public Quorvane::NntpSocket
{
    Q_OBJECT

public:
    using NntpSocket::NntpSocket;

    void connectToHost(const QString &host, quint16 port, Transport transport) override;
    void startClientEncryption() override;
    void ignoreSslErrors() override;
    void write(const QByteArray &bytes) override;
    QByteArray readAll() override;
    void disconnectFromHost() override;
    void abort() override;
    QAbstractSocket::SocketState state() const override { return m_state; }
    bool isEncrypted() const override { return m_encrypted; }

    /** Everything written since the last call, then forgotten. */
    QByteArray writtenStuff();
    /** TCP is up (and, for a Tls transport, the test must still call fakeEncrypted()). */
    void fakeConnect();
    void fakeEncrypted();
    /** The server sends @p bytes: they become readable and readyRead() is emitted. */
    void fakeReading(const QByteArray &bytes);
    /** The server closes the connection. */
    void fakeDisconnect();
    void fakeError(QAbstractSocket::SocketError error, const QString &description);
    /**
     * A handshake meets an untrusted certificate: emits tlsPeerUntrusted(), and unless a slot called
     * ignoreSslErrors() fails the handshake the way QSslSocket does. Returns whether it was accepted.
     */
    bool fakeUntrustedPeer(const Quorvane::TlsPeerInfo &peer);

    QString host() const { return m_host; }
    quint16 port() const { return m_port; }
    Transport transport() const { return m_transport; }
    int connectCount() const { return m_connectCount; }
    bool encryptionStarted() const { return m_encryptionStarted; }

private:
    void goDown();

    QAbstractSocket::SocketState m_state = QAbstractSocket::UnconnectedState;
    QByteArray m_written;
    QByteArray m_incoming;
    QString m_host;
    quint16 m_port = 0;
    Transport m_transport = Transport::Plain;
    int m_connectCount = 0;
    bool m_encrypted = false;
    bool m_encryptionStarted = false;
    bool m_ignoreSslErrors = false;
};

} // namespace QuorvaneTest
