/*
 * The constructor sets SIG_DFL for each of the three signals and saves the action each had before;
 * the destructor puts those saved actions back.
 */
#include "DefaultTerminationSignals.h"

namespace Quorvane {

namespace {

constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};

} // namespace

DefaultTerminationSignals::DefaultTerminationSignals()
{
    struct sigaction defaults = {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (int i = 0; i < Count; ++i)
        ::sigaction(Signals[i], &defaults, &m_saved[i]);
}

DefaultTerminationSignals::~DefaultTerminationSignals()
{
    for (int i = 0; i < Count; ++i)
        ::sigaction(Signals[i], &m_saved[i], nullptr);
}

} // namespace Quorvane
