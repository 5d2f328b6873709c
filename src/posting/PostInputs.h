#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Quorvane {

/** One further header field the user asked for, as "Name: value". */
struct HeaderField
{
    QString name;
    QString value;

    bool operator==(const HeaderField &) const = default;
};

/**
 * The header fields and the signature a poster may add to an article beside sender and subject.
 * Every field is left out of the article while it is empty (or, for the expiry, invalid).
 */
struct ArticleHeaders
{
    QString signature;          ///< the text after the "-- " line at the end of the body
    QString organization;       ///< the Organization field
    QString replyTo;            ///< the Reply-To field
    QDateTime expires{};        ///< the Expires field
    QList<HeaderField> extra{}; ///< further fields, in the order given
    bool noArchive = false;     ///< "Archive: no": archives are asked not to keep the article

    bool isEmpty() const
    {
        return signature.isEmpty() && organization.isEmpty() && replyTo.isEmpty() && !expires.isValid() &&
               extra.isEmpty() && !noArchive;
    }
    bool operator==(const ArticleHeaders &) const = default;
};

/** What the user typed for one posting: sender, subject, message text and further headers. */
struct PostInputs
{
    QString senderName;
    QString senderAddress;
    QString subject;
    QString body;
    ArticleHeaders headers{};
};

/**
 * True when a posting may start: sender name, sender address, subject and body are not empty and
 * the group list holds at least one group (@p groupCount).
 */
bool postInputsComplete(const PostInputs &inputs, int groupCount);

/**
 * The names of what is still empty, as the pages call them ("Sender Name", "Sender Email Address",
 * "Subject", "Message", "News Groups"), in that order; empty when a posting may start.
 */
QStringList missingPostInputs(const PostInputs &inputs, int groupCount);

/**
 * The notice shown when postInputsComplete() is false: "Missing Information" and "Please Check Your
 * Settings", then a line naming the @p missing inputs; the lines are separated by a lone CR.
 */
QString missingInformationText(const QStringList &missing);

/** A body longer than this many bytes of UTF-8 (1 MB) is posted only when the user confirms it. */
constexpr qint64 LargeBodyBytes = 1'000'000;

/** Says that a body of @p bytes is longer than LargeBodyBytes (a sentence, no question). */
QString largeBodyText(qint64 bytes);

} // namespace Quorvane
