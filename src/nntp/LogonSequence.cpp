#include "nntp/LogonSequence.h"

#include <utility>

namespace Quorvane {

LogonSequence::LogonSequence(const ConnectionSettings &settings, bool readsCapabilities)
    : m_security(settings.security)
    , m_logOn(!settings.user.isEmpty())
    , m_readsCapabilities(readsCapabilities)
    , m_compress(settings.compress)
{
}

LogonSequence::Step LogonSequence::take(const Reply &reply)
{
    switch (m_step) {
    case Step::Greeting:
        if (reply.code == 200 || reply.code == 201) {
            m_postingAllowed = reply.code == 200;
            return go(m_security == Security::StartTls ? Step::StartTls : channelReady());
        }
        return go(reply.code >= 400 ? Step::GreetingRefused : Step::BadGreeting);
    case Step::StartTls:
        return go(reply.code == 382 ? Step::TlsHandshake : Step::StartTlsRefused);
    case Step::Capabilities:
        if (reply.code == 101) {
            m_listKnown = true;
            return go(Step::CapabilityList);
        }
        // A server from before RFC 3977 does not know the command: it simply has no list to give.
        return go(m_loggedOn ? compressOrFinish() : logOnOrFinish());
    case Step::AuthUser:
        if (reply.code == 381)
            return go(Step::AuthPass);
        [[fallthrough]];
    case Step::AuthPass:
        return go(reply.code == 281 ? loggedOn() : Step::LogonRefused);
    case Step::Compress:
        // 206: the server compresses from the byte after this line on, and expects the same of us.
        // Any other answer (403 cannot, 502 not now, 500 unknown) leaves the connection in clear.
        m_compressing = reply.code == 206;
        return go(Step::Ready);
    default:
        return m_step;
    }
}

LogonSequence::Step LogonSequence::handshakeDone()
{
    // RFC 4642: the conversation goes on as after the greeting.
    return m_step == Step::TlsHandshake ? go(channelReady()) : m_step;
}

LogonSequence::Step LogonSequence::listRead(Capabilities capabilities)
{
    if (m_step != Step::CapabilityList)
        return m_step;
    m_capabilities = std::move(capabilities);
    return go(m_loggedOn ? compressOrFinish() : logOnOrFinish());
}

bool LogonSequence::isOver() const
{
    switch (m_step) {
    case Step::Ready:
    case Step::GreetingRefused:
    case Step::BadGreeting:
    case Step::StartTlsRefused:
    case Step::LogonRefused:
        return true;
    default:
        return false;
    }
}

LogonSequence::Step LogonSequence::go(Step step)
{
    m_step = step;
    return step;
}

LogonSequence::Step LogonSequence::channelReady()
{
    return m_readsCapabilities || wantsCompression() ? Step::Capabilities : logOnOrFinish();
}

LogonSequence::Step LogonSequence::logOnOrFinish()
{
    return m_logOn ? Step::AuthUser : compressOrFinish();
}

LogonSequence::Step LogonSequence::loggedOn()
{
    m_loggedOn = true;
    // The list read before the logon may no longer hold once it is done: a server that takes
    // AUTHINFO can offer compression only to those who have logged on.
    const bool mayOfferMore = m_listKnown && m_capabilities.has("AUTHINFO");
    if (wantsCompression() && !m_capabilities.offersDeflate() && mayOfferMore)
        return Step::Capabilities;
    return compressOrFinish();
}

LogonSequence::Step LogonSequence::compressOrFinish()
{
    return wantsCompression() && m_capabilities.offersDeflate() ? Step::Compress : Step::Ready;
}

bool LogonSequence::wantsCompression() const
{
    return m_compress && m_security == Security::None;
}

} // namespace Quorvane
