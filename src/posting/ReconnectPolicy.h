#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace Quorvane {

class PostingTimer;

/**
 * @short When to connect again after a connection was lost in the middle of a run, and when to stop.
 *
 * connectionLost() starts the next wait of the list (2, 5, 15 and 30 seconds by default) and
 * announces it with reconnecting(); when the wait is over, retry() asks for a new connection. When
 * the list is used up, gaveUp() carries the reason of the last loss instead. succeeded() (the server
 * is ready again) starts the count over; cancel() ends a wait without a retry and starts it over too. The waits run on
 * the PostingTimer it is given (not owned), so tests need no real time.
 */
class ReconnectPolicy : public QObject
{
    Q_OBJECT

public:
    static QList<int> defaultWaits() { return {2, 5, 15, 30}; }

    explicit ReconnectPolicy(PostingTimer *timer, QList<int> waitSeconds = defaultWaits(), QObject *parent = nullptr);

    void connectionLost(const QString &reason);
    void succeeded();
    void cancel();

    bool isWaiting() const { return m_waiting; }
    /** Retries made since the last success (0 before the first). */
    int attempts() const { return m_attempt; }

signals:
    /** Attempt @p attempt (from 1) comes in @p waitSeconds. */
    void reconnecting(int attempt, int waitSeconds);
    /** Connect again now. */
    void retry();
    /** No more attempts; @p reason is why the last connection ended. */
    void gaveUp(const QString &reason);

private:
    void onTimeout();

    PostingTimer *m_timer;
    QList<int> m_waits;
    int m_attempt = 0;
    bool m_waiting = false;
};

} // namespace Quorvane
