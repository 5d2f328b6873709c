#pragma once

#include "app/Result.h"
#include "nntp/ConnectionSettings.h"
#include "servers/ServerProfile.h"

namespace Quorvane {

class Preferences;

/**
 * The settings of one connection to @p server (as stored, or as the News Server page shows it):
 * its name, port and security, its account with @p password in clear (no logon without an account),
 * its trusted certificate, and compression as the preferences ask. The Problem says why the
 * settings cannot be used (see checkConnectionSettings()). The window and the command line both
 * connect with what this gives.
 */
Result<ConnectionSettings> connectionSettingsFor(const ServerProfile &server, const QString &password,
                                                 const Preferences &preferences);

} // namespace Quorvane
