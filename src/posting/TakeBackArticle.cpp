/*
 * Builds the two kinds of take-back articles with ArticleComposer: a cancel control article, and a
 * superseding article sent to the earlier article's groups. Each first checks the earlier
 * Message-ID with MessageId::isWellFormed(), and on failure returns an unsent article that carries
 * a message.
 */
#include "posting/TakeBackArticle.h"

#include "posting/CancelLock.h"
#include "posting/MessageId.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

ComposedArticle notWellFormed(const QByteArray &id)
{
    // Empty article bytes plus the message: an article that is not to be sent.
    return ComposedArticle{{}, u"Not sent: \"%1\" is not a Message-ID."_s.arg(QString::fromUtf8(id))};
}

} // namespace

QString TakeBackArticle::cancelBody()
{
    return u"This article was withdrawn by its author."_s;
}

ComposedArticle TakeBackArticle::cancel(const PostInputs &sender, const EarlierArticle &earlier,
                                        const QByteArray &ownId, QByteArrayView secret)
{
    // The earlier id goes into a header and a subject: it must be one, or it could carry anything.
    if (!MessageId::isWellFormed(earlier.messageId))
        return notWellFormed(earlier.messageId);
    const PostInputs inputs{sender.senderName, sender.senderAddress,
                            u"cmsg cancel "_s + QString::fromLatin1(earlier.messageId), cancelBody()};
    // A cancel has no Followup-To; the Control header names the earlier id.
    ArticleOptions options{earlier.groups, {}};
    options.control = "cancel " + earlier.messageId;
    // Without a secret there is no Cancel-Key; a cancel never carries a Cancel-Lock of its own.
    if (!secret.isEmpty())
        options.cancelKey = CancelLock::key(secret, earlier.messageId);
    return ArticleComposer::compose(inputs, options, ownId);
}

ArticleOptions TakeBackArticle::supersedeOptions(const QStringList &followupTo, const EarlierArticle &earlier,
                                                 const QByteArray &ownId, QByteArrayView secret, bool lock)
{
    ArticleOptions options{earlier.groups, followupTo};
    options.supersedes = earlier.messageId;
    // The Cancel-Key needs only the secret, while the new article's own lock needs both the secret
    // and lock.
    if (!secret.isEmpty()) {
        options.cancelKey = CancelLock::key(secret, earlier.messageId);
        if (lock)
            options.cancelLock = CancelLock::lock(secret, ownId);
    }
    return options;
}

ComposedArticle TakeBackArticle::supersede(const PostInputs &inputs, const QStringList &followupTo,
                                           const EarlierArticle &earlier, const QByteArray &ownId,
                                           QByteArrayView secret, bool lock)
{
    if (!MessageId::isWellFormed(earlier.messageId))
        return notWellFormed(earlier.messageId);
    return ArticleComposer::compose(inputs, supersedeOptions(followupTo, earlier, ownId, secret, lock), ownId);
}

} // namespace Quorvane
