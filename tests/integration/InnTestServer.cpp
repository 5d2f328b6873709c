/*
 * Locates the files of the INN test server that the CTest fixture prepares, and talks raw NNTP to
 * it. Every path helper builds on folder(), so the spool, the moderator's mail, the certificate
 * and the fixture's marker files are all found under one root. rawConversation() reads the
 * greeting first and then sends each command in turn, relying on readReply() to know where each
 * reply ends.
 */
#include "InnTestServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSslCertificate>
#include <QTcpSocket>

using namespace Qt::Literals::StringLiterals;

namespace QuorvaneTest::Inn {

namespace {

/** Reads one reply: its status line, and for the multi-line ones everything up to the "." line. */
bool readReply(QTcpSocket &socket, QByteArray &out)
{
    QByteArray status;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(5000))
            return false;
    }
    status = socket.readLine();
    out += status;
    const int code = status.left(3).toInt();
    // These codes are NNTP's multi-line replies, whose body ends with a line holding only a dot;
    // any other code is a single line, so the loop below is skipped.
    const bool multiLine = code == 215 || code == 220 || code == 221 || code == 222 || code == 224 || code == 230 ||
                           code == 231 || code == 101;
    while (multiLine) {
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(5000))
                return false;
        }
        const QByteArray line = socket.readLine();
        out += line;
        if (line == ".\r\n")
            break;
    }
    return true;
}

} // namespace

QString folder()
{
    return QStringLiteral(QUORVANE_INN_ROOT);
}

QString certificatePath()
{
    return folder() + u"/etc/cert.pem"_s;
}

QString certificateFingerprint()
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(certificatePath());
    // A missing or unreadable certificate gives an empty fingerprint here instead of a failure.
    if (certificates.isEmpty())
        return {};
    return QString::fromLatin1(certificates.first().digest(QCryptographicHash::Sha256).toHex());
}

QString spoolPath()
{
    return folder() + u"/spool"_s;
}

QString moderatorMailPath()
{
    return folder() + u"/mail"_s;
}

bool innAvailable()
{
    return QFile::exists(folder() + u"/ready"_s);
}

QString unavailableReason()
{
    QFile file(folder() + u"/unavailable"_s);
    if (file.open(QIODevice::ReadOnly))
        return u"INN test server not available: "_s + QString::fromUtf8(file.readAll()).trimmed();
    return u"INN test server not available: the fixture inn_server_start did not run or failed (see its output)"_s;
}

Quorvane::ConnectionSettings connectionSettings(quint16 port)
{
    Quorvane::ConnectionSettings settings;
    settings.host = QString::fromLatin1(host);
    settings.port = port;
    return settings;
}

QByteArray rawConversation(quint16 port, const QByteArrayList &commands)
{
    QTcpSocket socket;
    socket.connectToHost(QString::fromLatin1(host), port);
    if (!socket.waitForConnected(5000))
        return {};
    QByteArray out;
    if (!readReply(socket, out))
        return out;
    for (const QByteArray &command : commands) {
        socket.write(command + "\r\n");
        // A reply that times out stops the remaining commands, because any later replies could no
        // longer be matched to their commands.
        if (!readReply(socket, out))
            break;
    }
    // The reply to quit is not read; waiting for the bytes to leave is enough before the socket
    // closes on return.
    socket.write("quit\r\n");
    socket.waitForBytesWritten(1000);
    return out;
}

} // namespace QuorvaneTest::Inn
