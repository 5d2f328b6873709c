/*
 * Decides whether an unfinished run's journal still matches the stored server. When it does not,
 * it builds a translated Problem that says what differs and what the user can do about it.
 */
#include "ResumedServer.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// Formats one side of the comparison, so that the journal's pair and the stored pair read in the
// same words within one message.
QString portAndSecurity(quint16 port, Security security)
{
    return QCoreApplication::translate("ResumedServer", "port %1, security %2").arg(port).arg(securityText(security));
}

} // namespace

Result<void> checkResumedServer(const RunServer &journal, bool isStored, const ServerProfile &stored)
{
    // An unknown server is refused before anything is compared, since there is no stored port or
    // security to compare with.
    if (!isStored)
        return Problem{QCoreApplication::translate(
                           "ResumedServer",
                           "The unfinished run's journal names the server \"%1\", which is not in the server list. "
                           "The run is not resumed: add the server, or give the run up (remove its journal).")
                           .arg(journal.host)};
    // Only the port and the security are compared; the host appears in the message as the journal
    // gives it, for both sides.
    if (journal.port == stored.port && journal.security == stored.security)
        return {};
    return Problem{QCoreApplication::translate(
                       "ResumedServer",
                       "The unfinished run's journal names \"%1\" on %2, but the stored server \"%1\" has %3. "
                       "The run is not resumed: give it up (remove its journal), or change the stored server "
                       "(or the port you connect on) to match.")
                       .arg(journal.host, portAndSecurity(journal.port, journal.security),
                            portAndSecurity(stored.port, stored.security))};
}

} // namespace Quorvane
