#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

class QTcpSocket;

namespace QuorvaneTest {

/**
 * A news server on 127.0.0.1 that follows a fixed script, for byte-exact tests over a real TCP
 * connection. On connect it sends the greeting; then for each exchange it waits until the client
 * has sent exactly the expected bytes and answers with the reply (optionally closing afterwards).
 * Bytes that do not match the script stop it: received() then shows what came instead.
 */
class ScriptedServer : public QObject
{
    Q_OBJECT

public:
    struct Exchange
    {
        QByteArray expect;
        QByteArray reply;
        bool closeAfter = false;
    };

    explicit ScriptedServer(const QByteArray &greeting, const QList<Exchange> &script, QObject *parent = nullptr);

    quint16 port() const;
    QByteArray received() const { return m_received; }
    /** Whether every exchange of the script was played. */
    bool finished() const { return m_next == m_script.size(); }
    /** Answers the greeting in pieces of this many bytes, each written separately. */
    void setPieceSize(qsizetype size) { m_pieceSize = size; }
    /** Whether a client has connected. */
    bool hasClient() const { return m_client != nullptr; }
    /** Closes the client's connection from the server's side. */
    void dropClient();

private:
    void accept();
    void readClient();
    void send(const QByteArray &bytes);

    QTcpServer m_server;
    QTcpSocket *m_client = nullptr;
    QByteArray m_greeting;
    QList<Exchange> m_script;
    qsizetype m_next = 0;
    qsizetype m_matched = 0;
    qsizetype m_pieceSize = 0;
    QByteArray m_received;
};

} // namespace QuorvaneTest
