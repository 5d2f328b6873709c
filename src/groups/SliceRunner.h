#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace Quorvane {

/**
 * @short Runs a long job on the GUI thread in short slices, one slice per turn of the event loop.
 *
 * The job is a step function that does a small bounded piece of work and returns true when the
 * job is over. A slice calls it again and again for a few milliseconds, then hands the loop back
 * (a zero-interval timer brings the next slice), so the window never waits long for a turn.
 * A slice makes at least MinStepsPerSlice steps whatever the clock says, and the first slice runs
 * at once, inside start(): a job of that many steps (a short list) is over, and finished()
 * emitted, before start() returns, on a loaded machine too. Emits sliceDone() after each slice that leaves work to do,
 * and finished() once the step function has returned true. cancel() stops it without finished().
 */
class SliceRunner : public QObject
{
    Q_OBJECT

public:
    /** How long a slice goes on calling the step function. */
    static constexpr int SliceMs = 8;
    /** How many steps a slice makes before it looks at the clock. */
    static constexpr int MinStepsPerSlice = 2;

    explicit SliceRunner(QObject *parent = nullptr);

    /** Starts running @p step; a job still running is cancelled first. */
    void start(std::function<bool()> step);
    void cancel();
    bool isRunning() const { return static_cast<bool>(m_step); }

signals:
    void sliceDone();
    void finished();

private:
    void runSlice();

    QTimer m_timer;
    std::function<bool()> m_step;
};

} // namespace Quorvane
