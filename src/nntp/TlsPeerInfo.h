#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace Quorvane {

/**
 * What the user needs to decide whether to trust a server certificate that did not pass the
 * system's checks: the host asked for, the certificate's issuer and subject, its SHA-256
 * fingerprint (lower-case hex, no separators) and why verification failed.
 */
struct TlsPeerInfo
{
    QString host;
    QString issuer;
    QString subject;
    QString fingerprint;
    QStringList errors;
};

} // namespace Quorvane

Q_DECLARE_METATYPE(Quorvane::TlsPeerInfo)
