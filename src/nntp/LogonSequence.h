#pragma once

#include "nntp/Capabilities.h"
#include "nntp/ConnectionSettings.h"
#include "nntp/Reply.h"

namespace Quorvane {

/**
 * The course of a logon, decided from the server's replies alone: what to send next, or that the
 * connection is ready or refused. It sends nothing and owns no socket; the session carries out each
 * step it gives and hands it the reply, the end of a TLS handshake or a capability list.
 *
 * The order: the greeting; with STARTTLS "starttls" and the handshake; CAPABILITIES when the list
 * is wanted or compression may be asked for (once the channel is as it will stay); AUTHINFO USER
 * and PASS when an account name is given; COMPRESS DEFLATE when the settings want it, the channel
 * is clear text and the server lists it (never before AUTHINFO, so the password never travels in a
 * compressed stream). A logon can change what a server offers (RFC 3977 section 5.2, RFC 4643):
 * when compression is wanted but was not offered, and the server's list says it takes AUTHINFO,
 * the list is read again after a successful logon and its offer counts.
 */
class LogonSequence
{
public:
    enum class Step {
        Greeting,        ///< waiting for the greeting
        StartTls,        ///< "starttls" goes out
        TlsHandshake,    ///< the server said 382: the handshake runs, handshakeDone() follows
        Capabilities,    ///< "capabilities" goes out
        CapabilityList,  ///< the server said 101: the list follows, listRead() takes it
        AuthUser,        ///< "authinfo user NAME" goes out
        AuthPass,        ///< the server said 381: "authinfo pass PASSWORD" goes out
        Compress,        ///< "COMPRESS DEFLATE" goes out
        Ready,           ///< the logon is done; compressing() tells whether compression starts
        GreetingRefused, ///< the greeting was a refusal (400, 502, ...)
        BadGreeting,     ///< the greeting is not one an NNTP server gives (1xx, 3xx, other 2xx)
        StartTlsRefused, ///< "starttls" was answered with anything but 382
        LogonRefused,    ///< AUTHINFO was refused (481, 482, 483, 502, a second 381, ...)
    };

    LogonSequence() = default;
    /** A logon for @p settings; @p readsCapabilities asks for the capability list even without compression. */
    LogonSequence(const ConnectionSettings &settings, bool readsCapabilities);

    Step step() const { return m_step; }
    /** Takes the reply to the current step (Greeting, StartTls, Capabilities, AuthUser, AuthPass, Compress). */
    Step take(const Reply &reply);
    /** The STARTTLS handshake has succeeded. */
    Step handshakeDone();
    /** The capability list has ended; @p capabilities holds its lines. */
    Step listRead(Capabilities capabilities);

    /** True once the step is Ready or a refusal. */
    bool isOver() const;
    /** The greeting said posting is allowed (200). */
    bool postingAllowed() const { return m_postingAllowed; }
    /** The server accepted AUTHINFO (281). */
    bool isLoggedOn() const { return m_loggedOn; }
    /** The server answered COMPRESS DEFLATE with 206: both directions are compressed from there on. */
    bool compressing() const { return m_compressing; }
    /** The list read last on this connection (empty when none was read). */
    const Capabilities &capabilities() const { return m_capabilities; }

private:
    Step go(Step step);
    /** The channel is as it will stay (after the greeting, or after the STARTTLS handshake). */
    Step channelReady();
    Step logOnOrFinish();
    Step loggedOn();
    Step compressOrFinish();
    /** Compression may be asked for: wanted by the settings, and the channel is clear text. */
    bool wantsCompression() const;

    Step m_step = Step::Greeting;
    Security m_security = Security::None;
    bool m_logOn = false;
    bool m_readsCapabilities = false;
    bool m_compress = false;
    bool m_postingAllowed = false;
    bool m_listKnown = false; ///< the server answered CAPABILITIES with a list
    bool m_loggedOn = false;
    bool m_compressing = false;
    Capabilities m_capabilities;
};

} // namespace Quorvane
