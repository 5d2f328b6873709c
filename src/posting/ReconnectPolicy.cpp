/*
 * Steps through the wait list, one entry for each lost connection, on the shared timer; m_waiting
 * makes a timeout that comes with no wait pending emit nothing.
 */
#include "posting/ReconnectPolicy.h"

#include "posting/PostingTimer.h"

namespace Quorvane {

ReconnectPolicy::ReconnectPolicy(PostingTimer *timer, QList<int> waitSeconds, QObject *parent)
    : QObject(parent)
    , m_timer(timer)
    , m_waits(std::move(waitSeconds))
{
    connect(m_timer, &PostingTimer::timeout, this, &ReconnectPolicy::onTimeout);
}

void ReconnectPolicy::connectionLost(const QString &reason)
{
    m_timer->stop();
    m_waiting = false;
    // With the default waits, the first loss waits 2 s as attempt 1; the fifth loss finds the list
    // used up, gives up and resets the count, so a later loss starts again at 2 s.
    if (m_attempt >= m_waits.size()) {
        m_attempt = 0;
        emit gaveUp(reason);
        return;
    }
    const int wait = m_waits.at(m_attempt++);
    m_waiting = true;
    m_timer->start(wait * 1000);
    emit reconnecting(m_attempt, wait);
}

void ReconnectPolicy::succeeded()
{
    cancel();
}

void ReconnectPolicy::cancel()
{
    m_timer->stop();
    m_waiting = false;
    m_attempt = 0;
}

void ReconnectPolicy::onTimeout()
{
    if (!m_waiting)
        return;
    m_timer->stop();
    m_waiting = false;
    emit retry();
}

} // namespace Quorvane
