#pragma once

#include "posting/ArticleComposer.h"
#include "posting/PostInputs.h"
#include "posting/RunArticle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

namespace Quorvane {

/**
 * @short The articles that take an earlier article back: a cancel, or a new article superseding it.
 *
 * The cancel is a control article of RFC 5537: "Control: cancel <id>", the subject "cmsg cancel
 * <id>", the earlier article's groups and sender, a Message-ID of its own and a short body. The
 * superseding article is the new text for the earlier article's groups with "Supersedes: <id>"
 * and a Cancel-Lock of its own (when asked for), so it can be taken back in turn. Both carry the
 * Cancel-Key that opens the earlier article's lock (RFC 8315) when a secret is given; a server
 * that checks Cancel-Lock honours them only when the key fits.
 */
class TakeBackArticle
{
public:
    /** The body of every cancel. */
    static QString cancelBody();

    /** The cancel of @p earlier, from the sender of @p sender, with the Message-ID @p ownId. */
    static ComposedArticle cancel(const PostInputs &sender, const EarlierArticle &earlier, const QByteArray &ownId,
                                  QByteArrayView secret);
    /**
     * The article @p inputs (with the Followup-To @p followupTo) to the groups of @p earlier, with
     * the Message-ID @p ownId, superseding @p earlier; with a Cancel-Lock when @p lock is true and
     * there is a secret.
     */
    static ComposedArticle supersede(const PostInputs &inputs, const QStringList &followupTo,
                                     const EarlierArticle &earlier, const QByteArray &ownId, QByteArrayView secret,
                                     bool lock);
    /** The options supersede() composes with (for a preview). */
    static ArticleOptions supersedeOptions(const QStringList &followupTo, const EarlierArticle &earlier,
                                           const QByteArray &ownId, QByteArrayView secret, bool lock);
};

} // namespace Quorvane
