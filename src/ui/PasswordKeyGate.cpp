/*
 * Keeps password-dependent actions waiting until setKey() delivers the key, then hands it to the
 * logon store and runs the queue in order.
 */
#include "PasswordKeyGate.h"

#include "servers/LogonStore.h"

namespace Quorvane {

PasswordKeyGate::PasswordKeyGate(LogonStore &logons, QObject *parent)
    : QObject(parent)
    , m_logons(logons)
{
}

void PasswordKeyGate::expectKey()
{
    m_ready = false;
}

void PasswordKeyGate::setKey(PasswordProtector protector)
{
    m_logons.setProtector(std::move(protector));
    m_ready = true;
    // The queue is taken out before running, so actions run on an empty queue in a ready gate.
    std::vector<Pending> pending = std::exchange(m_pending, {});
    if (!pending.empty())
        emit waitingChanged(false);
    for (const Pending &p : pending) {
        if (p.context)
            p.action();
    }
}

void PasswordKeyGate::whenReady(QObject *context, std::function<void()> action)
{
    if (m_ready) {
        action();
        return;
    }
    const bool first = m_pending.empty();
    m_pending.push_back({context, std::move(action)});
    if (first)
        emit waitingChanged(true);
}

} // namespace Quorvane
