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
 * is chosen by rightPart(): a domain every server takes, which a reserved name is not.
 */
class MessageId
{
public:
    /** A new id with the right part @p rightPart (as rightPart() gives it). */
    static QByteArray create(QByteArrayView rightPart);
    /** The id made of @p msecsSinceEpoch and the 16 bytes @p random (tests); @p random must hold 16 bytes. */
    static QByteArray create(QByteArrayView rightPart, qint64 msecsSinceEpoch, QByteArrayView random);

    /**
     * The right part for an article from @p senderAddress, lower-cased: the domain of the address
     * when it is usable (isUsableDomain()); otherwise @p chosenDomain, the domain the user set for
     * Message-IDs, when it is usable; otherwise @p machineName, the machine's fully qualified name,
     * when it is usable; otherwise invalidDomain(), which some servers refuse.
     */
    static QByteArray rightPart(const QString &senderAddress, const QString &chosenDomain, const QString &machineName);
    static QByteArray invalidDomain() { return QByteArrayLiteral("quorvane.invalid"); }

    /**
     * True when @p domain is a name set aside for tests, examples, documentation or one machine or
     * network alone (RFC 2606, RFC 6761, RFC 6762, RFC 8375): ".invalid", ".test", ".example",
     * ".localhost", ".local", ".localdomain", "home.arpa", "example.com", "example.net",
     * "example.org", and names under them. Servers that check Message-IDs refuse these.
     */
    static bool isReservedDomain(QByteArrayView domain);
    /** True when @p domain is a domain name (isDomainName(), any case) that is not reserved. */
    static bool isUsableDomain(QByteArrayView domain);
    /**
     * Why @p domain (blanks around it ignored) cannot be the domain the user sets for Message-IDs,
     * as a sentence; empty when it can, or when it is empty (no domain set).
     */
    static QString domainProblem(const QString &domain);

    /**
     * True when the failure reply @p replyLine (code @p code) to the article with the id @p id refuses
     * it for its Message-ID: it names the field ("Message-ID", "Message ID", "msgid", any case) or
     * the id itself, and it is not the answer to a duplicate (a copy of that article is already
     * there). A success, or a code below 400, never is.
     */
    static bool isRefusedForId(int code, QByteArrayView replyLine, QByteArrayView id);

    /** True when @p domain is a host name of at least two labels (letters, digits, inner hyphens). */
    static bool isDomainName(QByteArrayView domain);

    /**
     * True when @p id has the form "<dot-atom@dot-atom>" of RFC 5536 with at most 250 bytes: no blank,
     * no control character, nothing that could end a command line or a header.
     */
    static bool isWellFormed(QByteArrayView id);
};

} // namespace Quorvane
