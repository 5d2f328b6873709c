/*
 * Copies a stored server profile and the compression preference into one connection's settings,
 * returning instead the Problem from checkConnectionSettings() when it rejects them.
 */
#include "program/ConnectionSetup.h"

#include "program/Preferences.h"

namespace Quorvane {

Result<ConnectionSettings> connectionSettingsFor(const ServerProfile &server, const QString &password,
                                                 const Preferences &preferences)
{
    ConnectionSettings settings;
    settings.host = server.name;
    settings.port = server.port;
    settings.security = server.security;
    settings.user = server.user;
    // A password without a user name is dropped, so the settings never carry a password alone.
    if (!settings.user.isEmpty())
        settings.password = password;
    settings.trustedFingerprint = server.trustedFingerprint;
    settings.compress = preferences.compressConnection();
    if (Result<void> usable = checkConnectionSettings(settings); !usable)
        return usable.problem();
    return settings;
}

} // namespace Quorvane
