#pragma once

#include "nntp/Reply.h"
#include "posting/ArticleSender.h"

#include <QPointer>

namespace Quorvane {

class NntpSession;

/**
 * @short Posts articles over a news server session.
 *
 * postArticle() queues the article with NntpSession::post(); the session's postVerdict() for that
 * article becomes verdict(). When the session cannot take the article (no connection) or the
 * connection closes before the verdict came, failed() says so instead. Keeps the id of the one
 * article under way; uses the session, does not own it.
 */
class SessionArticleSender : public ArticleSender
{
    Q_OBJECT

public:
    explicit SessionArticleSender(NntpSession *session, QObject *parent = nullptr);

    void postArticle(const QByteArray &article) override;

    /** True while an article waits for its verdict. */
    bool isAwaitingVerdict() const { return m_pending != 0; }

private:
    void onPostVerdict(quint64 id, const Reply &reply);
    void onConnectionClosed();

    QPointer<NntpSession> m_session;
    quint64 m_pending = 0;
};

} // namespace Quorvane
