#pragma once

#include "posting/PostingTimer.h"

#include <QList>

namespace QuorvaneTest {

/** A posting timer that fires only when the test says so; remembers every interval it was started with. */
class ManualPostingTimer : public Quorvane::PostingTimer
{
public:
    void start(int intervalMs) override
    {
        intervals.append(intervalMs);
        active = true;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    void fire() { emit timeout(); }

    QList<int> intervals;
    bool active = false;
};

} // namespace QuorvaneTest
