#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Quorvane {

/**
 * @short Message-IDs for the articles of a posting run (RFC 5536: "<left@right>").
 *
 * The left part is the time in milliseconds (base 36) and 128 bits from the system's
 * cryptographically secure random source (32 hex digits), so two ids never meet. The right part
 * is the domain of the sender's address when that is a valid domain name, else invalidDomain().
 */
class MessageId
{
public:
    /** A new id for an article from @p senderAddress. */
    static QByteArray create(const QString &senderAddress);
    /** The id made of @p msecsSinceEpoch and the 16 bytes @p random (tests); @p random must hold 16 bytes. */
    static QByteArray create(const QString &senderAddress, qint64 msecsSinceEpoch, QByteArrayView random);

    /** The right part for @p senderAddress: its domain, lower-cased, or invalidDomain(). */
    static QByteArray rightPart(const QString &senderAddress);
    static QByteArray invalidDomain() { return QByteArrayLiteral("quorvane.invalid"); }

    /** True when @p domain is a host name of at least two labels (letters, digits, inner hyphens). */
    static bool isDomainName(QByteArrayView domain);

    /**
     * True when @p id has the form "<dot-atom@dot-atom>" of RFC 5536 with at most 250 bytes: no blank,
     * no control character, nothing that could end a command line or a header.
     */
    static bool isWellFormed(QByteArrayView id);
};

} // namespace Quorvane
