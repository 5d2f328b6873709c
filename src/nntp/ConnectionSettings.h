#pragma once

#include "app/Result.h"

#include <QString>

#include <optional>

namespace Quorvane {

/** How the connection to a news server is protected. */
enum class Security {
    None,     ///< clear text (port 119 by default)
    Tls,      ///< TLS from the first byte (port 563 by default)
    StartTls, ///< clear connection, upgraded with "starttls" right after the greeting
};

/**
 * Everything a session needs to reach and log on to one news server. An empty user means that no
 * logon is sent. trustedFingerprint is the SHA-256 of a certificate the user has chosen to trust
 * for this server (hex, case and colons do not matter); empty when none. compress asks for a
 * compressed connection (COMPRESS DEFLATE) when the server offers it and the channel is clear text.
 */
struct ConnectionSettings
{
    QString host;
    quint16 port = 119;
    Security security = Security::None;
    QString user;
    QString password;
    QString trustedFingerprint;
    bool compress = false;
};

/** The name of @p security: "None", "TLS" or "STARTTLS" (the server list stores it so). */
QString securityText(Security security);
/** The security @p text names (compared with @p sensitivity), or nothing. */
std::optional<Security> parseSecurity(QStringView text, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

/** The usual port for @p security: 563 for TLS, 119 otherwise. */
quint16 defaultPort(Security security);

/** The port a text names: a whole number from 1 to 65535 (blanks around it allowed), else nothing. */
std::optional<quint16> parsePort(const QString &text);

/**
 * Whether @p settings can be used for a connection; the Problem says why not: an empty host, port
 * 0, or a user name or password holding CR, LF or NUL (they would end the logon line early and let
 * the rest be read as a command of its own).
 */
Result<void> checkConnectionSettings(const ConnectionSettings &settings);

/** @p fingerprint as lower-case hex without separators, for comparing fingerprints. */
QString normalizedFingerprint(const QString &fingerprint);

} // namespace Quorvane
