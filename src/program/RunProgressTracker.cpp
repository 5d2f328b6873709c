/*
 * Keeps the counts and timing of a posting run and turns them into a status line. start() resets
 * every field, and stepTaken() records the groups left and the moment of the next step. The query
 * methods work out countdowns from a time the caller passes in, so repeated calls need no new
 * steps.
 */
#include "program/RunProgressTracker.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

void RunProgressTracker::start(qsizetype groups, int groupsPerArticle)
{
    m_total = std::max<qsizetype>(0, groups);
    m_left = m_total;
    // Held to at least 1 so the step count in secondsLeft() never divides by zero.
    m_groupsPerArticle = std::max(1, groupsPerArticle);
    m_intervalMs = 0;
    m_nextStepAtMs = -1;
    m_active = true;
    m_stopping = false;
}

void RunProgressTracker::stepTaken(qsizetype groupsLeft, int nextStepMs, qint64 nowMs)
{
    if (!m_active)
        return;
    // Clamped so done() stays between 0 and the total, even when a caller reports too many or
    // negative groups left.
    m_left = std::clamp<qsizetype>(groupsLeft, 0, m_total);
    if (nextStepMs >= 0) {
        m_intervalMs = nextStepMs;
        m_nextStepAtMs = nowMs + nextStepMs;
    } else {
        m_nextStepAtMs = -1;
    }
}

void RunProgressTracker::end()
{
    m_active = false;
    m_stopping = false;
    m_nextStepAtMs = -1;
}

int RunProgressTracker::secondsToNextStep(qint64 nowMs) const
{
    if (!m_active || m_nextStepAtMs < 0 || m_left == 0)
        return -1;
    // Rounds up: 1 ms left gives 1 s, 1000 ms gives 1 s and 1001 ms gives 2 s; a moment already
    // passed gives 0.
    return int((std::max<qint64>(0, m_nextStepAtMs - nowMs) + 999) / 1000);
}

qint64 RunProgressTracker::secondsLeft(qint64 nowMs) const
{
    // Steps still to go, rounded up: 7 groups at 3 per article is (7 + 2) / 3 = 3 steps.
    const qint64 steps = (m_left + m_groupsPerArticle - 1) / m_groupsPerArticle;
    if (steps == 0)
        return 0;
    const int next = secondsToNextStep(nowMs);
    // Before the first step is timed, every step waits a whole interval but the first.
    const qint64 first = next < 0 ? 0 : next;
    // Example: 3 steps, 4 s to the next step and a 10000 ms interval give 4 + 2 × 10 = 24 s, shown
    // by durationText() as "0:24".
    return first + (steps - 1) * ((m_intervalMs + 999) / 1000);
}

QString RunProgressTracker::durationText(qint64 seconds)
{
    seconds = std::max<qint64>(0, seconds);
    const QChar zero(u'0');
    if (seconds >= 3600)
        return u"%1:%2:%3"_s.arg(seconds / 3600).arg(seconds / 60 % 60, 2, 10, zero).arg(seconds % 60, 2, 10, zero);
    return u"%1:%2"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, zero);
}

QString RunProgressTracker::text(qint64 nowMs) const
{
    if (!m_active)
        return QString();
    const QString count = tr("Posting: %1 of %2 groups done").arg(done()).arg(m_total);
    // Stopping is checked before the count of groups left, so a stop request hides the countdown
    // even while groups remain.
    if (m_stopping)
        return tr("%1 \u00b7 stopping once the article under way has its answer").arg(count);
    const int next = secondsToNextStep(nowMs);
    if (m_left == 0)
        return tr("%1 \u00b7 waiting for the last answer").arg(count);
    if (next < 0)
        return count;
    return tr("%1 \u00b7 next article in %2 s \u00b7 about %3 left")
        .arg(count)
        .arg(next)
        .arg(durationText(secondsLeft(nowMs)));
}

} // namespace Quorvane
