/*
 * Puts one QSslSocket behind the NntpSocket interface: the calls pass straight through and its
 * signals are relayed, with errorOccurred also carrying the socket's error string. Certificate
 * failures are turned into a TlsPeerInfo and emitted as tlsPeerUntrusted() while the socket's
 * sslErrors signal is still running. A slot can therefore call ignoreSslErrors() and have it reach
 * the QSslSocket in time to let the handshake go on.
 */
#include "nntp/SslSocketAdapter.h"

#include <QCryptographicHash>
#include <QSslCertificate>
#include <QSslSocket>

namespace Quorvane {

SslSocketAdapter::SslSocketAdapter(QObject *parent)
    : NntpSocket(parent)
    , m_socket(new QSslSocket(this))
{
    // Each read hands over at most this much: a fast server can then never make one read (and the
    // handling of its lines) hold the event loop for long, and no read needs a fresh huge buffer.
    m_socket->setReadBufferSize(256 * 1024);
    connect(m_socket, &QSslSocket::connected, this, &NntpSocket::connected);
    connect(m_socket, &QSslSocket::encrypted, this, &NntpSocket::encrypted);
    connect(m_socket, &QSslSocket::readyRead, this, &NntpSocket::readyRead);
    connect(m_socket, &QSslSocket::disconnected, this, &NntpSocket::disconnected);
    // The error string is read while the error is being reported, so the description belongs to
    // that error.
    connect(m_socket, &QSslSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { emit errorOccurred(error, m_socket->errorString()); });
    connect(m_socket, &QSslSocket::sslErrors, this, &SslSocketAdapter::reportSslErrors);
}

void SslSocketAdapter::connectToHost(const QString &host, quint16 port, Transport transport)
{
    // The host is kept so a certificate report can name the host asked for; QSslSocket also checks
    // the certificate against this name.
    m_host = host;
    if (transport == Transport::Tls)
        m_socket->connectToHostEncrypted(host, port);
    else
        m_socket->connectToHost(host, port);
}

void SslSocketAdapter::startClientEncryption()
{
    m_socket->startClientEncryption();
}

void SslSocketAdapter::ignoreSslErrors()
{
    m_socket->ignoreSslErrors();
}

void SslSocketAdapter::write(const QByteArray &bytes)
{
    m_socket->write(bytes);
}

QByteArray SslSocketAdapter::readAll()
{
    return m_socket->readAll();
}

void SslSocketAdapter::disconnectFromHost()
{
    m_socket->disconnectFromHost();
}

void SslSocketAdapter::abort()
{
    m_socket->abort();
}

QAbstractSocket::SocketState SslSocketAdapter::state() const
{
    return m_socket->state();
}

bool SslSocketAdapter::isEncrypted() const
{
    return m_socket->isEncrypted();
}

void SslSocketAdapter::reportSslErrors(const QList<QSslError> &errors)
{
    const QSslCertificate certificate = m_socket->peerCertificate();
    TlsPeerInfo peer;
    peer.host = m_host;
    peer.issuer = certificate.issuerDisplayName();
    peer.subject = certificate.subjectDisplayName();
    // toHex() gives lower-case digits without separators, 64 characters for the 32-byte digest.
    peer.fingerprint = QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex());
    for (const QSslError &error : errors)
        peer.errors.append(error.errorString());
    // This is emitted from inside the sslErrors handling, so ignoreSslErrors() called in a
    // connected slot takes effect before the handshake is abandoned.
    emit tlsPeerUntrusted(peer);
}

} // namespace Quorvane
