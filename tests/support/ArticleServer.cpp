/*
 * Runs a one-client news server on a free localhost port, for tests that post articles over real
 * TCP. Each new connection takes over from the last and restarts the line parser. read() splits
 * the client's bytes into CR LF lines and answers each one from the verdict and lookup queues,
 * which are used up in order across connections. Every byte received is also kept for
 * transcript().
 */
#include "ArticleServer.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace QuorvaneTest {

ArticleServer::ArticleServer(QList<QByteArray> verdicts, bool greetAtOnce)
    : m_verdicts(std::move(verdicts))
    , m_greetAtOnce(greetAtOnce)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        QTcpSocket *client = m_server.nextPendingConnection();
        // After a "drop" verdict with refuseAfterDrop set, later clients are aborted at once and
        // are not counted in m_connections.
        if (m_dropped && m_refuseAfterDrop) {
            client->abort();
            client->deleteLater();
            return;
        }
        ++m_connections;
        m_client = client;
        // Bytes half read from a dropped client must not run into the new client's first line.
        m_pending.clear();
        m_inArticle = false;
        connect(m_client, &QTcpSocket::readyRead, this, &ArticleServer::read);
        if (m_greetAtOnce)
            greet();
    });
    // Port 0 lets the system pick a free port; port() reports it.
    QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
}

void ArticleServer::greet()
{
    m_client->write("200 scripted server ready\r\n");
}

QByteArray ArticleServer::transcript() const
{
    // The first group keeps the prefix, so "stat <a@b>" becomes "stat <ID>" and every transcript
    // compares alike.
    static const QRegularExpression id(u"(Message-ID: |stat )<[^>\r\n]*>"_s);
    return QString::fromUtf8(m_received).replace(id, u"\\1<ID>"_s).toUtf8();
}

void ArticleServer::read()
{
    auto *client = qobject_cast<QTcpSocket *>(sender());
    // Signals from an earlier, replaced client are ignored.
    if (client != m_client)
        return;
    // peek() leaves the bytes in the socket, so the readAll() below can also copy them into the
    // transcript.
    m_pending += m_client->peek(m_client->bytesAvailable());
    m_received += m_client->readAll();
    qsizetype end;
    while ((end = m_pending.indexOf("\r\n")) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 2);
        if (m_inArticle) {
            // Article lines are skipped until the lone "." ends the article; a dot-stuffed ".."
            // line does not end it.
            if (line != ".")
                continue;
            m_inArticle = false;
            const QByteArray verdict = m_verdicts.isEmpty() ? "441 no more" : m_verdicts.takeFirst();
            if (verdict == "drop") {
                m_dropped = true;
                m_client->abort();
                // The rest of the buffered input is dropped with the connection.
                return;
            }
            m_client->write(verdict + "\r\n");
        } else if (line == "post") {
            m_inArticle = true;
            m_client->write("340 send it\r\n");
        } else if (line.startsWith("stat ")) {
            // An empty lookup queue answers 430.
            m_client->write((m_lookups.isEmpty() ? QByteArray("430 no such article") : m_lookups.takeFirst()) + "\r\n");
        } else if (line == "quit") {
            m_client->write("205 bye\r\n");
            m_client->disconnectFromHost();
            return;
        } else {
            m_client->write("500 what?\r\n");
        }
    }
}

} // namespace QuorvaneTest
