/*
 * Wraps one single-shot timer: restart() re-arms it with the current limit, stop() cancels it, and
 * its timeout is passed on as expired().
 */
#include "nntp/ReplyWatchdog.h"

#include <QTimer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

ReplyWatchdog::ReplyWatchdog(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer); // never gives up before the time it names
    connect(m_timer, &QTimer::timeout, this, &ReplyWatchdog::expired);
}

void ReplyWatchdog::setTimeout(std::chrono::milliseconds timeout)
{
    constexpr std::chrono::milliseconds longest = std::chrono::hours(24);
    // For example, zero or a negative value gives the 60-second default, and 48 hours gives 24
    // hours.
    m_timeout = timeout.count() >= 1 ? std::min(timeout, longest) : DefaultTimeout;
}

void ReplyWatchdog::restart()
{
    m_timer->start(m_timeout);
}

void ReplyWatchdog::stop()
{
    m_timer->stop();
}

QString ReplyWatchdog::expiryText() const
{
    // Rounds up to whole seconds: 1500 ms reads "2 seconds" and 1 ms reads "1 second".
    const qint64 seconds = (m_timeout.count() + 999) / 1000;
    return seconds == 1 ? u"The server did not answer within 1 second."_s
                        : u"The server did not answer within %1 seconds."_s.arg(seconds);
}

} // namespace Quorvane
