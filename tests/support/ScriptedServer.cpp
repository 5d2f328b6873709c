/*
 * Replays a fixed NNTP conversation byte for byte over localhost TCP. accept() sends the greeting.
 * readClient() adds each new read to m_received and plays exchanges in order, while m_matched
 * marks how far the received bytes have been used up. An exchange is played only when the unused
 * bytes begin with its expected bytes; otherwise the script waits, and it stays stuck after a
 * mismatch.
 */
#include "ScriptedServer.h"

#include <QTcpSocket>

namespace QuorvaneTest {

ScriptedServer::ScriptedServer(const QByteArray &greeting, const QList<Exchange> &script, QObject *parent)
    : QObject(parent)
    , m_greeting(greeting)
    , m_script(script)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedServer::accept);
    m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 ScriptedServer::port() const
{
    return m_server.serverPort();
}

void ScriptedServer::accept()
{
    m_client = m_server.nextPendingConnection();
    m_client->setParent(this);
    connect(m_client, &QTcpSocket::readyRead, this, &ScriptedServer::readClient);
    send(m_greeting);
}

void ScriptedServer::readClient()
{
    m_received += m_client->readAll();
    while (m_next < m_script.size()) {
        const Exchange &exchange = m_script.at(m_next);
        const QByteArray pending = m_received.mid(m_matched);
        // Too few bytes means waiting for more; a mismatch leaves m_next where it is for good.
        if (pending.size() < exchange.expect.size() || !pending.startsWith(exchange.expect))
            return;
        // Bytes beyond the expected ones stay unused for the next exchange, so pipelined commands
        // still match.
        m_matched += exchange.expect.size();
        ++m_next;
        send(exchange.reply);
        if (exchange.closeAfter) {
            m_client->disconnectFromHost();
            return;
        }
    }
}

void ScriptedServer::dropClient()
{
    if (m_client)
        m_client->disconnectFromHost();
}

void ScriptedServer::send(const QByteArray &bytes)
{
    // A piece size of zero or less writes all the bytes at once.
    if (m_pieceSize <= 0) {
        m_client->write(bytes);
        return;
    }
    // Every send is split, replies too: 10 bytes with a piece size of 4 go out as 4, 4 and 2, each
    // flushed on its own.
    for (qsizetype pos = 0; pos < bytes.size(); pos += m_pieceSize) {
        m_client->write(bytes.mid(pos, m_pieceSize));
        m_client->flush();
    }
}

} // namespace QuorvaneTest
