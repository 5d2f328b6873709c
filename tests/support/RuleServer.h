#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

namespace QuorvaneTest {

/**
 * A news server on 127.0.0.1 that answers by rules rather than by a fixed script, for tests about
 * what a server of some kind takes. It greets with 200 (posting allowed), answers POST with 340 and
 * then judges the article (its bytes as received, up to and including the ".\r\n" line) by the
 * article rule; STAT by the lookup rule (430 unless one is set), QUIT with 205 and a close, anything
 * else with 500. Every article and every STAT argument it received is kept, in order, across
 * connections. The server's rules of some real servers are given as ready-made article rules.
 */
class RuleServer : public QObject
{
    Q_OBJECT

public:
    /** The reply line (without CR LF) to @p article. */
    using ArticleRule = std::function<QByteArray(const QByteArray &article)>;
    /** The reply line (without CR LF) to STAT @p messageId. */
    using LookupRule = std::function<QByteArray(const QByteArray &messageId)>;

    explicit RuleServer(ArticleRule rule, QObject *parent = nullptr);

    quint16 port() const;
    void setLookupRule(LookupRule rule) { m_lookup = std::move(rule); }
    /** Closes the connection after taking the article number @p n (1-based) without a verdict (0: never). */
    void setDropAfterArticle(int n) { m_dropAfter = n; }
    QList<QByteArray> articles() const { return m_articles; }
    QList<QByteArray> lookups() const { return m_lookups; }

    /** Takes every article: "240 Article received". */
    static ArticleRule takesAll();
    /**
     * Like leafnode 1.12: an article whose Message-ID has a domain part its fully-qualified-name check
     * rejects (no dot; "localhost…", "127.…"; example.com/net/org, .example, .invalid, .local,
     * .localdomain, .localhost, .test and .site, and names under them) is refused with
     * "441 Post rejected, formatting error: Message-ID: header contains invalid domain name part.";
     * an article without a Message-ID, or with a good one, is taken.
     */
    static ArticleRule leafnodeMessageIds();
    /**
     * Like jamnntpd without character translation set up: an article whose Content-Type names a
     * charset other than US-ASCII is refused with "441 Posting failed (Unsupported charset "NAME")".
     */
    static ArticleRule jamnntpdCharsets();
    /** The value of the header field @p name (any case) of @p article, without blanks around it; empty when absent. */
    static QByteArray headerField(const QByteArray &article, QByteArrayView name);

private:
    void accept();
    void readClient();

    QTcpServer m_server;
    QTcpSocket *m_client = nullptr;
    ArticleRule m_rule;
    LookupRule m_lookup;
    QByteArray m_pending;
    bool m_inArticle = false;
    int m_dropAfter = 0;
    QList<QByteArray> m_articles;
    QList<QByteArray> m_lookups;
};

} // namespace QuorvaneTest
