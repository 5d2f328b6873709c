#pragma once

#include "nntp/ConnectionSettings.h"

#include <QByteArray>
#include <QString>
#include <QTest>

namespace QuorvaneTest::Inn {

// The throw-away INN server that the CTest fixture "inn" starts (tests/integration/inn-server.sh).
// All ports listen on 127.0.0.1 only.

/** Host of every port below. */
inline constexpr char host[] = "127.0.0.1";
/** Readers need no logon; posting is allowed; AUTHINFO is answered 483 (encryption required). */
inline constexpr quint16 anonymousPort = QUORVANE_INN_PORT_ANON;
/** Readers must log on (account/password below); before that LIST and POST get 480. */
inline constexpr quint16 passwordPort = QUORVANE_INN_PORT_AUTH;
/** TLS from the first byte, same access as passwordPort. STARTTLS works on both plain ports. */
inline constexpr quint16 tlsPort = QUORVANE_INN_PORT_TLS;
inline constexpr char account[] = "tester";
inline constexpr char password[] = "secret";

/** The instance's folder (in the build tree); everything of the server lives in it. */
QString folder();
/** The self-signed certificate of the TLS ports (CN localhost, also valid for 127.0.0.1). */
QString certificatePath();
/** Its SHA-256 fingerprint, lower-case hex without separators. */
QString certificateFingerprint();
/** The article spool. */
QString spoolPath();
/** Where posts to moderated groups end up (one file per mail to the moderator). */
QString moderatorMailPath();

/** True when the fixture started the server. */
bool innAvailable();
/** Why the server is not there, for QSKIP. */
QString unavailableReason();

/**
 * What a session needs to reach @p port of the server: its host and that port, in clear text,
 * without an account.
 */
Quorvane::ConnectionSettings connectionSettings(quint16 port);

/**
 * Sends @p commands (each ended by CR LF) one at a time over a fresh connection to @p port and
 * returns everything the server said, greeting included. For reading back what a test posted.
 */
QByteArray rawConversation(quint16 port, const QByteArrayList &commands);

} // namespace QuorvaneTest::Inn

/** Skips the current test with the reason when the INN fixture is not available. */
#define QUORVANE_REQUIRE_INN()                                                                                         \
    do {                                                                                                               \
        if (!QuorvaneTest::Inn::innAvailable())                                                                        \
            QSKIP(qPrintable(QuorvaneTest::Inn::unavailableReason()));                                                 \
    } while (false)
