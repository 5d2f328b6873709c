#include "posting/QtPostingTimer.h"

namespace Quorvane {

QtPostingTimer::QtPostingTimer(QObject *parent)
    : PostingTimer(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::CoarseTimer);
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
