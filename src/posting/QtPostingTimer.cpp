#include "posting/QtPostingTimer.h"

namespace Quorvane {

QtPostingTimer::QtPostingTimer(QObject *parent)
    : PostingTimer(parent)
    , m_timer(new QTimer(this))
{
    // A coarse timer may fire up to 5 % early; each posting goes out when the interval says.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &PostingTimer::timeout);
}

void QtPostingTimer::start(int intervalMs)
{
    m_timer->start(intervalMs);
}

void QtPostingTimer::stop()
{
    m_timer->stop();
}

bool QtPostingTimer::isActive() const
{
    return m_timer->isActive();
}

} // namespace Quorvane
