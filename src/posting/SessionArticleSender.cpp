/*
 * Adapts an NntpSession to ArticleSender by tracking the id of the one command under way.
 * postArticle() and checkArticle() store the id the session returns, and an answer is passed on
 * only when its id matches. A Closed state turns a pending command, or a reconnect in progress,
 * into failed(); the session's ready() clears the reconnect flag before being passed on.
 */
#include "posting/SessionArticleSender.h"

#include "nntp/NntpSession.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

SessionArticleSender::SessionArticleSender(NntpSession *session, QObject *parent)
    : ArticleSender(parent)
    , m_session(session)
{
    connect(session, &NntpSession::postVerdict, this, &SessionArticleSender::onPostVerdict);
    connect(session, &NntpSession::statAnswered, this, &SessionArticleSender::onStatAnswered);
    connect(session, &NntpSession::ready, this, [this] {
        m_reconnecting = false;
        emit ready();
    });
    // Every end of the connection (the server closing, a network or protocol error, an abort)
    // passes through the Closed state, and the session forgets the commands it had queued there.
    connect(session, &NntpSession::stateChanged, this, [this](NntpSession::State state) {
        if (state == NntpSession::State::Closed)
            onConnectionClosed();
    });
}

void SessionArticleSender::postArticle(const QByteArray &article)
{
    // An id of 0 means nothing was queued, and a session that is gone gives 0 as well; m_pending
    // is replaced, so only the newest command is awaited.
    const quint64 id = m_session ? m_session->post(article) : 0;
    if (id == 0) {
        emit failed(u"Not posted: there is no connection to the news server."_s);
        return;
    }
    m_pending = id;
}

void SessionArticleSender::checkArticle(const QByteArray &messageId)
{
    const quint64 id = m_session ? m_session->stat(messageId) : 0;
    if (id == 0) {
        emit failed(u"Not checked: there is no connection to the news server."_s);
        return;
    }
    m_pending = id;
}

bool SessionArticleSender::isConnected() const
{
    if (!m_session)
        return false;
    const NntpSession::State state = m_session->state();
    // Quitting counts as not connected, since the connection is already ending.
    return state != NntpSession::State::Closed && state != NntpSession::State::Quitting;
}

bool SessionArticleSender::reconnect()
{
    if (!m_session || m_session->settings().host.isEmpty())
        return false;
    // This only starts the connection; how it ends arrives as ready() or as a Closed state, which
    // onConnectionClosed() reports.
    m_reconnecting = m_session->connectToServer(m_session->settings()).ok();
    return m_reconnecting;
}

RunServer SessionArticleSender::server() const
{
    if (!m_session)
        return {};
    const ConnectionSettings &settings = m_session->settings();
    return RunServer{settings.host, settings.port, settings.security};
}

void SessionArticleSender::onPostVerdict(quint64 id, const Reply &reply)
{
    // An answer for another or older command is dropped; id 0 never matches, because 0 marks that
    // nothing is pending.
    if (id == 0 || id != m_pending)
        return;
    m_pending = 0;
    emit verdict(reply.code, reply.line); // the server's bytes, whatever its charset
}

void SessionArticleSender::onStatAnswered(quint64 id, const Reply &reply)
{
    if (id == 0 || id != m_pending)
        return;
    m_pending = 0;
    emit checked(reply.code, reply.line);
}

void SessionArticleSender::onConnectionClosed()
{
    // A pending command takes precedence and gets the one failed(); the reconnect flag is cleared
    // too, so the same close does not report a second failure.
    if (m_pending != 0) {
        m_pending = 0;
        m_reconnecting = false;
        emit failed(u"No reply from the server: the connection ended before it came."_s);
    } else if (m_reconnecting) {
        m_reconnecting = false;
        emit failed(u"The connection to the news server could not be made again."_s);
    }
}

} // namespace Quorvane
