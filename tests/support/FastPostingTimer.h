#pragma once

#include "posting/PostingTimer.h"

#include <QTimer>

namespace QuorvaneTest {

/** The posting timer with one millisecond standing for a second, so a run takes no time at all. */
class FastPostingTimer : public Quorvane::PostingTimer
{
public:
    FastPostingTimer() { connect(&m_timer, &QTimer::timeout, this, &Quorvane::PostingTimer::timeout); }
    void start(int intervalMs) override { m_timer.start(intervalMs / 1000); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace QuorvaneTest
