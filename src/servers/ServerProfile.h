#pragma once

#include "nntp/ConnectionSettings.h"

#include <QString>

namespace Quorvane {

/**
 * @short What is known about one news server: its name, how it is reached and the logon kept
 * for it.
 *
 * The password is held in its stored, protected form ("enc1:…"), or as clear text when an older
 * settings file held it so; LogonStore opens it. The port is the usual one for the security
 * choice. Read and written only through LogonStore.
 */
struct ServerProfile
{
    QString name;
    quint16 port = defaultPort(Security::None);
    Security security = Security::None;
    QString user;
    QString storedPassword;
    QString trustedFingerprint;
};

/** The security a stored text names (see securityText()), compared exactly; None for any other text. */
inline Security securityFromText(const QString &text)
{
    return parseSecurity(text).value_or(Security::None);
}

} // namespace Quorvane
