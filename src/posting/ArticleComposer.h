#pragma once

#include "posting/PostInputs.h"

#include <QByteArray>
#include <QString>

namespace Quorvane {

/** One article ready for the wire, or the reason it cannot be posted. */
struct ComposedArticle
{
    QByteArray bytes;
    QString problem;

    bool ok() const { return problem.isEmpty(); }
};

/**
 * @short Builds the bytes of one article for one group.
 *
 * The bytes are the header ("From", "Newsgroups", "Subject", then "Message-ID" when one is given),
 * an empty line, the body with every
 * line break as CR LF and every line that starts with "." given one more ".", and the closing
 * ".\r\n". The POST command itself is not part of them. Header values cannot carry a line break:
 * control characters in them become blanks. Text beyond ASCII goes out as UTF-8 with the three
 * MIME header fields, and the subject and sender name as encoded words; an all-ASCII article has
 * exactly the three header fields. A group name that is not a valid newsgroup name gives no bytes
 * but a problem text instead.
 */
class ArticleComposer
{
public:
    /** @p messageId: "<left@right>" for the Message-ID header; none when empty. */
    static ComposedArticle compose(const PostInputs &inputs, const QString &group, const QByteArray &messageId = {});

    /** Why @p group cannot be posted to (empty, blanks, commas, control characters); empty if it can. */
    static QString groupNameProblem(const QString &group);

    /** The body as sent: CR LF line breaks, dot-stuffed, followed by CR LF and ".\r\n". */
    static QByteArray bodyBytes(const QString &body);
};

} // namespace Quorvane
