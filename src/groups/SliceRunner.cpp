/*
 * Drives a step function in time-boxed slices: start() runs the first slice at once, and each
 * unfinished slice restarts a single-shot zero-interval timer whose timeout runs the next slice.
 */
#include "SliceRunner.h"

#include <QElapsedTimer>

namespace Quorvane {

SliceRunner::SliceRunner(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &SliceRunner::runSlice);
}

void SliceRunner::start(std::function<bool()> step)
{
    cancel();
    m_step = std::move(step);
    runSlice();
}

void SliceRunner::cancel()
{
    m_timer.stop();
    m_step = nullptr;
}

void SliceRunner::runSlice()
{
    if (!m_step)
        return;
    QElapsedTimer slice;
    slice.start();
    bool done = false;
    // Steps until done, never fewer than MinStepsPerSlice (2) steps, and after those only until
    // SliceMs (8 ms) have passed.
    for (int steps = 0; !done && (steps < MinStepsPerSlice || !slice.hasExpired(SliceMs)); ++steps)
        done = m_step();
    if (!done) {
        m_timer.start();
        emit sliceDone();
        return;
    }
    m_step = nullptr;
    emit finished();
}

} // namespace Quorvane
