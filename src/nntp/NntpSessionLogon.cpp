/*
 * Drives the logon: each capability list or logon reply goes to m_logon, which returns the next
 * Step, and follow() turns that step into a state change, a command, a socket action, or a
 * shutdown with a signal. Capability lines are collected one by one until the "." line, then
 * handed over as a whole.
 */
#include "nntp/NntpSession.h"

#include "nntp/DeflateSocket.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

// The session's side of the logon: it carries out each step its LogonSequence decides on.

namespace Quorvane {

using Step = LogonSequence::Step;

bool NntpSession::takeCapabilityLine(QByteArray line)
{
    // At the "." line, the collected list is moved out, which leaves an empty one for the next
    // CAPABILITIES, and the whole list is given to the sequence.
    if (isEndOfData(line))
        return survives([this] { follow(m_logon.listRead(std::exchange(m_capabilityList, Capabilities()))); });
    // append() refuses once the list would pass MaxCapabilityLines; the session then fails with a
    // protocol error and reading stops.
    if (m_capabilityList.append(std::move(line)))
        return true;
    failProtocol(u"The server's capability list is longer than %1 lines."_s.arg(MaxCapabilityLines));
    return false;
}

void NntpSession::handleLogonReply(const Reply &reply)
{
    // This must be read before take(), because take() advances the sequence past Greeting.
    const bool greeting = m_logon.step() == Step::Greeting;
    const Step next = m_logon.take(reply);
    // greeted() is emitted only for a greeting the sequence accepted; if the emit is not survived,
    // the next step is never followed.
    if (greeting && next != Step::GreetingRefused && next != Step::BadGreeting &&
        !survives([&] { emit greeted(reply); }))
        return;
    follow(next, reply);
}

void NntpSession::follow(Step step, const Reply &reply)
{
    switch (step) {
    case Step::Greeting:
    case Step::CapabilityList:
        return; // the server's next lines carry on
    case Step::StartTls:
        setState(State::StartingTls);
        send(NntpCommand::StartTls);
        return;
    case Step::TlsHandshake:
        m_framer.clear();
        setState(State::TlsHandshake);
        m_socket->startClientEncryption();
        return;
    case Step::Capabilities:
        // CAPABILITIES is sent both before and after logon; once logged on, the state stays
        // Authenticating rather than going back to reading capabilities.
        setState(m_logon.isLoggedOn() ? State::Authenticating : State::ReadingCapabilities);
        send(NntpCommand::Capabilities);
        return;
    case Step::AuthUser:
        setState(State::Authenticating);
        send(NntpCommand::AuthUser, m_settings.user.toUtf8());
        emit authenticating();
        return;
    case Step::AuthPass:
        send(NntpCommand::AuthPass, m_settings.password.toUtf8());
        return;
    case Step::Compress:
        setState(State::Compressing);
        send(NntpCommand::Compress);
        return;
    case Step::Ready:
        if (m_logon.compressing())
            m_socket->startCompression(std::exchange(m_afterCompressReply, QByteArray()));
        becomeReady();
        return;
    case Step::GreetingRefused:
        shutDown();
        emit greetingRefused(reply);
        return;
    case Step::BadGreeting:
        failProtocol(u"The server's greeting is not one of 200, 201, 400 or 502: %1"_s.arg(reply.text()));
        return;
    case Step::StartTlsRefused:
        shutDown();
        emit startTlsRefused(reply);
        return;
    case Step::LogonRefused:
        shutDown();
        emit logonRefused(reply);
        return;
    }
}

} // namespace Quorvane
