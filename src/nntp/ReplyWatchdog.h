#pragma once

#include <QObject>

#include <chrono>

class QTimer;

namespace Quorvane {

/**
 * The time limit on a wait for the server: restart() begins a wait afresh, stop() ends it, and a
 * wait that runs out emits expired(). The limit is bounded: below a millisecond it is the default,
 * above a day it is a day (a timer counts in int milliseconds).
 */
class ReplyWatchdog : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultTimeout = std::chrono::seconds(60);

    explicit ReplyWatchdog(QObject *parent = nullptr);

    /** Used from the next restart() on. */
    void setTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds timeout() const { return m_timeout; }

    void restart();
    void stop();

    /** What the user is told when a wait ran out: "The server did not answer within 60 seconds." */
    QString expiryText() const;

signals:
    void expired();

private:
    QTimer *m_timer;
    std::chrono::milliseconds m_timeout = DefaultTimeout;
};

} // namespace Quorvane
