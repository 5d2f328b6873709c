/*
 * Serves news clients on a free localhost port and judges each posted article with a rule function
 * rather than a script. One client is served at a time, and a new connection replaces the old one.
 * readClient() buffers input and switches between command lines and article mode. It loops so that
 * pipelined commands and articles in one read are all answered. The static rules mimic what
 * particular servers accept, and they use headerField() to pull single headers out of the raw
 * article.
 */
#include "RuleServer.h"

#include <QTcpSocket>

#include <algorithm>
#include <array>

namespace QuorvaneTest {

RuleServer::RuleServer(ArticleRule rule, QObject *parent)
    : QObject(parent)
    , m_rule(std::move(rule))
    , m_lookup([](const QByteArray &) { return QByteArray("430 No such article"); })
{
    connect(&m_server, &QTcpServer::newConnection, this, &RuleServer::accept);
    m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 RuleServer::port() const
{
    return m_server.serverPort();
}

void RuleServer::accept()
{
    QTcpSocket *client = m_server.nextPendingConnection();
    if (m_client)
        m_client->deleteLater(); // one client at a time: a new connection replaces the old one
    m_client = client;
    // Parenting to the server frees the socket with it.
    m_client->setParent(this);
    m_pending.clear();
    m_inArticle = false;
    connect(m_client, &QTcpSocket::readyRead, this, &RuleServer::readClient);
    m_client->write("200 rule server ready (posting ok)\r\n");
}

void RuleServer::readClient()
{
    auto *client = qobject_cast<QTcpSocket *>(sender());
    if (client != m_client)
        return;
    m_pending += client->readAll();
    for (;;) {
        if (m_inArticle) {
            // The terminator is either ".\r\n" at the very start (an empty article) or CR LF "."
            // CR LF. For "S: x\r\n\r\nb\r\n.\r\n" it is found at 9, so the article is 14 bytes
            // including the dot line.
            const qsizetype end = m_pending.startsWith(".\r\n") ? 0 : m_pending.indexOf("\r\n.\r\n");
            if (end < 0)
                return;
            const qsizetype size = end == 0 ? 3 : end + 5;
            m_articles.append(m_pending.left(size));
            m_pending.remove(0, size);
            m_inArticle = false;
            // The n-th article is still recorded, but it gets no verdict before the close.
            if (m_dropAfter > 0 && m_articles.size() == m_dropAfter) {
                client->disconnectFromHost();
                return;
            }
            client->write(m_rule(m_articles.constLast()) + "\r\n");
            // Commands that came in the same read right after the article are handled in the next
            // turn of the loop.
            continue;
        }
        const qsizetype lineEnd = m_pending.indexOf("\r\n");
        if (lineEnd < 0)
            return;
        const QByteArray line = m_pending.left(lineEnd);
        m_pending.remove(0, lineEnd + 2);
        // The verb is matched in any case, so "POST" and "post" both work.
        const QByteArray verb = line.split(' ').constFirst().toLower();
        if (verb == "post") {
            m_inArticle = true;
            client->write("340 send article\r\n");
        } else if (verb == "stat") {
            // The argument begins after "stat " and its four letters and one space.
            const QByteArray id = line.mid(5).trimmed();
            m_lookups.append(id);
            client->write(m_lookup(id) + "\r\n");
        } else if (verb == "quit") {
            client->write("205 bye\r\n");
            client->disconnectFromHost();
            return;
        } else {
            client->write("500 what?\r\n");
        }
    }
}

QByteArray RuleServer::headerField(const QByteArray &article, QByteArrayView name)
{
    const qsizetype headerEnd = article.indexOf("\r\n\r\n");
    const QByteArray prefix = name.toByteArray().toLower() + ':';
    // Only the header section, up to the first blank line, is searched. Splitting on LF leaves
    // each CR at a line end, and trimmed() removes it; the first match wins.
    for (const QByteArray &line : article.left(headerEnd < 0 ? article.size() : headerEnd).split('\n')) {
        if (line.toLower().startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return {};
}

RuleServer::ArticleRule RuleServer::takesAll()
{
    return [](const QByteArray &) { return QByteArray("240 Article received"); };
}

RuleServer::ArticleRule RuleServer::leafnodeMessageIds()
{
    return [](const QByteArray &article) {
        const QByteArray id = headerField(article, "Message-ID");
        if (id.isEmpty())
            return QByteArray("240 Article posted, now be patient");
        const QByteArray domain = id.mid(id.lastIndexOf('@') + 1).chopped(id.endsWith('>') ? 1 : 0).toLower();
        static constexpr std::array<QByteArrayView, 10> Suffixes{
            "example.org", "example.com",  "example.net", ".example", ".invalid",
            ".local",      ".localdomain", ".localhost",  ".test",    ".site"};
        // The endsWith checks test the bare string, so a suffix without a leading dot also matches
        // a longer name that ends in the same letters.
        const bool rejected = !domain.contains('.') || domain.startsWith("localhost") || domain == "linux.local" ||
                              domain.startsWith("127.") ||
                              std::any_of(Suffixes.begin(), Suffixes.end(),
                                          [&domain](QByteArrayView suffix) { return domain.endsWith(suffix); });
        return rejected ? QByteArray("441 Post rejected, formatting error: Message-ID: header contains invalid "
                                     "domain name part.")
                        : QByteArray("240 Article posted, now be patient");
    };
}

RuleServer::ArticleRule RuleServer::jamnntpdCharsets()
{
    return [](const QByteArray &article) {
        const QByteArray type = headerField(article, "Content-Type");
        const qsizetype at = type.toLower().indexOf("charset=");
        if (at >= 0) {
            QByteArray charset = type.mid(at + 8);
            // The value is cut at the next ';', trimmed, and stripped of quotes: 'text/plain;
            // charset="UTF-8"' gives UTF-8, which is refused.
            charset = charset.left(charset.indexOf(';') < 0 ? charset.size() : charset.indexOf(';')).trimmed();
            if (charset.startsWith('"'))
                charset = charset.mid(1).chopped(1);
            // US-ASCII is accepted in any case; an article with no charset at all is also
            // accepted.
            if (charset.toLower() != "us-ascii")
                return QByteArray("441 Posting failed (Unsupported charset \"" + charset + "\")");
        }
        return QByteArray("240 Article received ok");
    };
}

} // namespace QuorvaneTest
