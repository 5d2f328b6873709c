#pragma once

#include "app/Result.h"
#include "posting/PostInputs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Quorvane {

/** One article ready for the wire, or the reason it cannot be posted. */
struct ComposedArticle
{
    QByteArray bytes;
    QString problem;

    bool ok() const { return problem.isEmpty(); }
};

/**
 * Where one article goes: the groups of its Newsgroups header (one group, or a crosspost batch)
 * and the groups of its Followup-To header (none: no such header). The fields after them are
 * header values for taking an article back (each field only when its value is not empty): a
 * Cancel-Lock element (see CancelLock), the Message-ID this article supersedes, the argument of a
 * Control field ("cancel <id>") and the Cancel-Key element that opens the lock of the article
 * superseded or cancelled.
 */
struct ArticleOptions
{
    QStringList groups;
    QStringList followupTo;
    QByteArray cancelLock{};
    QByteArray supersedes{};
    QByteArray control{};
    QByteArray cancelKey{};
};

/**
 * @short Builds the bytes of one article for one group or a crosspost batch.
 *
 * The bytes are the header ("From", "Newsgroups", "Subject", then "Message-ID" when one is given,
 * then "Followup-To", "Control", "Supersedes", "Cancel-Lock" and "Cancel-Key" when the options give
 * them, then the poster's "Organization", "Reply-To", "Expires" (RFC 5322 date, UTC), "Archive: no"
 * and further fields of PostInputs::headers, each only when set), an empty line, the body (followed,
 * when there is a signature, by a line "-- " and the signature without its trailing line breaks) with every
 * line break as CR LF and every line that starts with "." given one more ".", and the closing
 * ".\r\n". The POST command itself is not part of them. Header values cannot carry a line break:
 * control characters in them become blanks. The sender name is a quoted string with its quotes and
 * backslashes escaped; header lines longer than 78 bytes are folded at blanks, and a field whose
 * text has no blank where one is needed goes as encoded words, so no line exceeds 998 bytes. Text
 * beyond ASCII goes out as UTF-8 with the three MIME header fields, and the subject and sender name
 * as encoded words (so are Organization, the display name of Reply-To and further field values);
 * a further field that HeaderFields::problem() refuses gives no bytes but a problem text; a body holding a line too
 * long for the wire goes quoted-printable with them. The body's charset is "us-ascii" when every character of it is
 * ASCII, "UTF-8" otherwise. An all-ASCII article with short lines has exactly the three header fields. A group name
 * that is not a valid newsgroup name (or a sender address too long for a line) gives no bytes but a problem text
 * instead.
 */
class ArticleComposer
{
public:
    /** @p messageId: "<left@right>" for the Message-ID header; none when empty. */
    static ComposedArticle compose(const PostInputs &inputs, const QString &group, const QByteArray &messageId = {});
    /**
     * The article for @p options: "Newsgroups" lists its groups separated by commas without
     * blanks, and a "Followup-To" field (same form) follows the subject when followupTo is not
     * empty. Every group of both lists is checked as groupNameProblem() says.
     */
    static ComposedArticle compose(const PostInputs &inputs, const ArticleOptions &options,
                                   const QByteArray &messageId = {});

    /**
     * The bytes that compose() gives for @p inputs and @p options as a reader of the article sees
     * them: dot-stuffing undone and without the closing "." line; or the reason it cannot be posted.
     * @p messageId as for compose().
     */
    static Result<QByteArray> preview(const PostInputs &inputs, const ArticleOptions &options,
                                      const QByteArray &messageId = {});

    /**
     * The groups of a typed group list such as a Followup-To field: names separated by commas,
     * blanks around them ignored; an empty or blank text gives no group. A name that cannot be
     * posted to (as groupNameProblem() says) or an empty name between commas gives a problem.
     */
    static Result<QStringList> groupList(const QString &text);

    /**
     * Why @p group cannot be posted to (empty, blanks, commas, control characters, too long for a
     * header line); empty if it can.
     */
    static QString groupNameProblem(const QString &group);

    /**
     * The body as sent: CR LF line breaks (quoted-printable when a line is too long for the wire),
     * dot-stuffed, followed by CR LF and ".\r\n".
     */
    static QByteArray bodyBytes(const QString &body);
};

} // namespace Quorvane
