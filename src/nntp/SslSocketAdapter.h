#pragma once

#include "nntp/NntpSocket.h"

#include <QSslError>

class QSslSocket;

namespace Quorvane {

/**
 * The real socket: owns a QSslSocket and checks certificates and host names against the system's
 * trust store. Reports a failed check with the peer's details (tlsPeerUntrusted) before the
 * handshake is given up.
 */
class SslSocketAdapter : public NntpSocket
{
    Q_OBJECT

public:
    explicit SslSocketAdapter(QObject *parent = nullptr);

    void connectToHost(const QString &host, quint16 port, Transport transport) override;
    void startClientEncryption() override;
    void ignoreSslErrors() override;
    void write(const QByteArray &bytes) override;
    QByteArray readAll() override;
    void disconnectFromHost() override;
    void abort() override;
    QAbstractSocket::SocketState state() const override;
    bool isEncrypted() const override;

private:
    void reportSslErrors(const QList<QSslError> &errors);

    QSslSocket *m_socket;
    QString m_host;
};

} // namespace Quorvane
