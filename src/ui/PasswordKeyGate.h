#pragma once

#include "platform/PasswordProtector.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace Quorvane {

class LogonStore;

/**
 * @short Lets the actions that read or store a password wait for the password key, and nothing else.
 *
 * The key is fetched in the background after the window shows. Until it arrives, whenReady() keeps
 * the actions handed to it (each with a context object: one whose context is gone is dropped) and
 * emits waitingChanged(true), so the window can show the busy pointer and say what it waits for;
 * setKey() gives the key to the logon store and runs them in order. A gate made ready runs every
 * action at once.
 */
class PasswordKeyGate : public QObject
{
    Q_OBJECT

public:
    explicit PasswordKeyGate(LogonStore &logons, QObject *parent = nullptr);

    bool isReady() const { return m_ready; }
    /** The key is still to come: actions wait from now on. */
    void expectKey();
    void setKey(PasswordProtector protector);

    void whenReady(QObject *context, std::function<void()> action);

signals:
    void waitingChanged(bool waiting);

private:
    struct Pending
    {
        QPointer<QObject> context;
        std::function<void()> action;
    };

    LogonStore &m_logons;
    bool m_ready = true;
    std::vector<Pending> m_pending;
};

} // namespace Quorvane
