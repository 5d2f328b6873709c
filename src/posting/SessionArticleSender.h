#pragma once

#include "nntp/Reply.h"
#include "posting/ArticleSender.h"

#include <QPointer>

namespace Quorvane {

class NntpSession;

/**
 * @short Posts articles over a news server session.
 *
 * postArticle() queues the article with NntpSession::post(), checkArticle() a STAT with
 * NntpSession::stat(); the session's postVerdict() and statAnswered() for them become verdict() and
 * checked(). When the session cannot take the command (no connection) or the connection closes
 * before the answer came, failed() says so instead. reconnect() connects the session again with its
 * last settings; the session's ready() is passed on, and a reconnection that fails ends in failed(). Keeps the id of
 * the one command under way; uses the session, does not own it.
 */
class SessionArticleSender : public ArticleSender
{
    Q_OBJECT

public:
    explicit SessionArticleSender(NntpSession *session, QObject *parent = nullptr);

    void postArticle(const QByteArray &article) override;
    void checkArticle(const QByteArray &messageId) override;
    bool isConnected() const override;
    bool reconnect() override;
    RunServer server() const override;

    /** True while an article waits for its verdict (or a check for its answer). */
    bool isAwaitingVerdict() const { return m_pending != 0; }

private:
    void onPostVerdict(quint64 id, const Reply &reply);
    void onStatAnswered(quint64 id, const Reply &reply);
    void onConnectionClosed();

    QPointer<NntpSession> m_session;
    quint64 m_pending = 0;
    bool m_reconnecting = false; ///< reconnect() is under way: its failure is reported
};

} // namespace Quorvane
