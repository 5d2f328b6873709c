#include "posting/SessionArticleSender.h"

#include "nntp/NntpSession.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

SessionArticleSender::SessionArticleSender(NntpSession *session, QObject *parent)
    : ArticleSender(parent)
    , m_session(session)
{
    connect(session, &NntpSession::postVerdict, this, &SessionArticleSender::onPostVerdict);
    // Every end of the connection (the server closing, a network or protocol error, an abort)
    // passes through the Closed state, and the session forgets the posts it had queued there.
    connect(session, &NntpSession::stateChanged, this, [this](NntpSession::State state) {
        if (state == NntpSession::State::Closed)
            onConnectionClosed();
    });
}

void SessionArticleSender::postArticle(const QByteArray &article)
{
    const quint64 id = m_session ? m_session->post(article) : 0;
    if (id == 0) {
        emit failed(u"Not posted: there is no connection to the news server."_s);
        return;
    }
    m_pending = id;
}

void SessionArticleSender::onPostVerdict(quint64 id, const Reply &reply)
{
    if (id == 0 || id != m_pending)
        return;
    m_pending = 0;
    emit verdict(reply.code, reply.line); // the server's bytes, whatever its charset
}

void SessionArticleSender::onConnectionClosed()
{
    if (m_pending == 0)
        return;
    m_pending = 0;
    emit failed(u"No reply from the server: the connection ended before it came."_s);
}

} // namespace Quorvane
