#pragma once

#include <QByteArrayView>
#include <QString>

namespace Quorvane {

/**
 * @short The machine's fully qualified host name, found without asking any server.
 *
 * fullyQualified() reads it once and keeps it: the host name when it holds a dot; otherwise the
 * first name with a dot that the hosts file (/etc/hosts) gives the host name (its canonical name or
 * an alias starting with the host name); otherwise the host name followed by the resolver's domain
 * (/etc/resolv.conf: "domain", else the first "search" entry); otherwise empty. No name server is
 * asked, so the answer never waits on the network.
 */
class MachineName
{
public:
    static QString fullyQualified();

    /** The rules above for @p hostName and the texts of the two files (tests). */
    static QString fullyQualified(const QString &hostName, QByteArrayView hostsFile, QByteArrayView resolverFile);
};

} // namespace Quorvane
