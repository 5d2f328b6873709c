#include "ResumedServer.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

QString portAndSecurity(quint16 port, Security security)
{
    return u"port %1, security %2"_s.arg(port).arg(securityText(security));
}

} // namespace

Result<void> checkResumedServer(const RunServer &journal, bool isStored, const ServerProfile &stored)
{
    if (!isStored)
        return Problem{
            u"The unfinished run's journal names the server \"%1\", which is not in the server list. "
            u"The run is not resumed: add the server, or give the run up (remove its journal)."_s.arg(journal.host)};
    if (journal.port == stored.port && journal.security == stored.security)
        return {};
    return Problem{u"The unfinished run's journal names \"%1\" on %2, but the stored server \"%1\" has %3. "
                   u"The run is not resumed: give it up (remove its journal), or change the stored server "
                   u"(or the port you connect on) to match."_s.arg(journal.host,
                                                                   portAndSecurity(journal.port, journal.security),
                                                                   portAndSecurity(stored.port, stored.security))};
}

} // namespace Quorvane
