#pragma once

#include <QString>

namespace Quorvane {

/** Which part of setting up a connection failed. */
enum class ConnectionFailure {
    Network,  ///< the socket or the TLS handshake failed; the text is the system's description
    StartTls, ///< the server refused STARTTLS; the text is its reply line
};

/**
 * What the user can do about a failed connection, as one sentence or two; empty when the failure
 * is not one we know advice for. @p description is the system's text for a Network failure (e.g.
 * "Connection refused") and the server's reply line for a refused STARTTLS.
 */
QString connectionAdvice(ConnectionFailure failure, const QString &description);

/**
 * The title of the box that tells of a failed connection, in our words (the system's description,
 * a TLS library's text among them, goes in the box, not in its title): "Connection refused",
 * "Server not found", "No answer from the server", "Secure connection failed" or "Connection failed".
 */
QString connectionFailureTitle(const QString &description);

/** @p text followed, after a blank line, by the advice for it (when there is any). */
QString withConnectionAdvice(const QString &text, ConnectionFailure failure, const QString &description);

} // namespace Quorvane
