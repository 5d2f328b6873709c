#pragma once

#include <QCoreApplication>
#include <QString>

namespace Quorvane {

/**
 * @short What the window tells of a posting run in flight: groups done out of all, when the next
 * article goes and about how long the run has left.
 *
 * Fed by the run's steps (stepTaken()) with the time of each as milliseconds on any steady clock;
 * text() answers for any later moment, so a display may count the seconds down without asking the
 * run anything. The time left is the wait for the next step plus one interval for every step after
 * it (the interval, not the pace so far, sets the speed of a run).
 */
class RunProgressTracker
{
    Q_DECLARE_TR_FUNCTIONS(RunProgressTracker)

public:
    /** A run starts over @p groups groups, @p groupsPerArticle of them to an article. */
    void start(qsizetype groups, int groupsPerArticle);
    /** A step took its groups at @p nowMs: @p groupsLeft stay; the next comes @p nextStepMs later (-1: none). */
    void stepTaken(qsizetype groupsLeft, int nextStepMs, qint64 nowMs);
    /** The user asked the run to stop once the article under way has its answer. */
    void stopRequested() { m_stopping = true; }
    /** The run has ended; text() is empty from now on. */
    void end();

    bool isActive() const { return m_active; }
    bool isStopping() const { return m_stopping; }
    qsizetype done() const { return m_total - m_left; }
    qsizetype total() const { return m_total; }
    /** Whole seconds until the next step at @p nowMs (rounded up; -1: no step is due). */
    int secondsToNextStep(qint64 nowMs) const;
    /** Whole seconds the run has left at @p nowMs: the wait for the next step and the steps after it. */
    qint64 secondsLeft(qint64 nowMs) const;

    /** "Posting: 2 of 10 groups done · next article in 4 s · about 0:32 left" (empty when no run goes on). */
    QString text(qint64 nowMs) const;
    /** @p seconds as "0:32", "12:05" or "1:02:03". */
    static QString durationText(qint64 seconds);

private:
    qsizetype m_total = 0;
    qsizetype m_left = 0;
    int m_groupsPerArticle = 1;
    int m_intervalMs = 0;
    qint64 m_nextStepAtMs = -1;
    bool m_active = false;
    bool m_stopping = false;
};

} // namespace Quorvane
