#pragma once

#include <csignal>

namespace Quorvane {

/**
 * @short While it lives, SIGTERM, SIGHUP and SIGINT end the process at once, as if no handler were set.
 *
 * TerminationSignals hands the signals to the event loop, which never runs while the program waits in
 * a read (a FIFO with no writer, a silent standard input): so a read of the program's inputs, done
 * before anything is sent or written, runs inside one of these. The handlers in place before are put
 * back when it ends.
 */
class DefaultTerminationSignals
{
public:
    DefaultTerminationSignals();
    ~DefaultTerminationSignals();
    DefaultTerminationSignals(const DefaultTerminationSignals &) = delete;
    DefaultTerminationSignals &operator=(const DefaultTerminationSignals &) = delete;

private:
    static constexpr int Count = 3;
    struct sigaction m_saved[Count];
};

} // namespace Quorvane
