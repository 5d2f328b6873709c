#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace QuorvaneTest {

/**
 * A news server over TCP that takes articles: greets (when told to), answers "post" with 340, takes
 * the article to its "." line and answers with the next verdict of its list, or drops the
 * connection when the list says "drop". "stat" gets the next of its lookup answers (430, no such
 * article, when none is left), "quit" 205, anything else 500. After a drop it takes a new connection;
 * with refuseAfterDrop() it aborts every later connection at once instead. Everything received is
 * kept, each Message-ID made the same ("<ID>") so transcripts can be compared byte for byte.
 */
class ArticleServer : public QObject
{
public:
    explicit ArticleServer(QList<QByteArray> verdicts, bool greetAtOnce = true);

    quint16 port() const { return m_server.serverPort(); }
    bool hasClient() const { return m_client != nullptr; }
    void greet();
    /** The answers to "stat", in order. */
    void setLookups(QList<QByteArray> answers) { m_lookups = std::move(answers); }
    /** Every connection after the first drop is aborted at once (a server that stays away). */
    void refuseAfterDrop(bool refuse) { m_refuseAfterDrop = refuse; }
    /** The connections taken so far. */
    int connections() const { return m_connections; }
    QByteArray transcript() const;

private:
    void read();

    QTcpServer m_server;
    QTcpSocket *m_client = nullptr;
    QList<QByteArray> m_verdicts;
    QList<QByteArray> m_lookups;
    QByteArray m_pending;
    QByteArray m_received;
    int m_connections = 0;
    bool m_greetAtOnce;
    bool m_inArticle = false;
    bool m_dropped = false;
    bool m_refuseAfterDrop = false;
};

} // namespace QuorvaneTest
