#pragma once

#include "nntp/TlsPeerInfo.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>

namespace Quorvane {

/**
 * The byte stream a session talks over, so the session can run on a real TCP/TLS socket or on a
 * scripted one in tests. Emits connected() when TCP stands, encrypted() when a TLS handshake is
 * done, readyRead() when bytes wait, disconnected() when the link is gone, errorOccurred() with a
 * readable description, and tlsPeerUntrusted() during a handshake whose certificate failed the
 * checks: a slot may call ignoreSslErrors() right there to go on; otherwise the handshake fails with
 * errorOccurred(QAbstractSocket::SslHandshakeFailedError).
 */
class NntpSocket : public QObject
{
    Q_OBJECT

public:
    enum class Transport { Plain, Tls };

    using QObject::QObject;

    /** Starts connecting; with Transport::Tls the handshake runs right after TCP is up. */
    virtual void connectToHost(const QString &host, quint16 port, Transport transport) = 0;
    /** Starts a TLS handshake on the open plain connection (STARTTLS). */
    virtual void startClientEncryption() = 0;
    /** Accepts the certificate being reported; only valid inside a slot of tlsPeerUntrusted(). */
    virtual void ignoreSslErrors() = 0;
    virtual void write(const QByteArray &bytes) = 0;
    virtual QByteArray readAll() = 0;
    /** Closes after pending data is written. */
    virtual void disconnectFromHost() = 0;
    /** Drops the connection at once. */
    virtual void abort() = 0;
    virtual QAbstractSocket::SocketState state() const = 0;
    virtual bool isEncrypted() const = 0;

signals:
    void connected();
    void encrypted();
    void readyRead();
    void disconnected();
    void errorOccurred(QAbstractSocket::SocketError error, const QString &description);
    void tlsPeerUntrusted(const Quorvane::TlsPeerInfo &peer);
};

} // namespace Quorvane
