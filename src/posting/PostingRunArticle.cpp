/*
 * Holds the setters that fill PostingRun's sources and options, adopt(), which turns a journal's
 * RunState into lookups to resolve before anything else, and the helpers that build each article.
 * compose(), adopt() and earlierArticle() all build their options through articleOptions(), so a
 * Cancel-Lock is added the same way for a new article and for one rebuilt from a journal.
 * setArticle() fixes the run's inputs, groups per article and Followup-To, which compose() and
 * runArticle() then read instead of the values the setters keep for the next run.
 */
#include "posting/PostingRun.h"

#include "posting/ArticleComposer.h"
#include "posting/ArticleSender.h"
#include "posting/Crosspost.h"
#include "posting/GroupQueue.h"
#include "posting/PostingRunBatch.h"
#include "posting/ReconnectPolicy.h"
#include "posting/RunState.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

// The run's set-up and its article: where its inputs come from, the run it takes over from a
// journal, and how each article is made (the steps of a run are in PostingRun.cpp).

namespace Quorvane {

void PostingRun::setInputsSource(std::function<PostInputs()> source)
{
    m_inputs = std::move(source);
}

void PostingRun::setIntervalSource(std::function<int()> source)
{
    m_intervalSeconds = std::move(source);
}

void PostingRun::setJournalFolder(const QString &folder)
{
    m_journal.setFolder(folder);
}

void PostingRun::setMessageIdSource(MessageIdSource source)
{
    m_messageIds = std::move(source);
}

void PostingRun::setMessageIdDomainSource(std::function<QString()> source)
{
    m_messageIdDomain = std::move(source);
}

void PostingRun::setGroupsPerArticle(int groups)
{
    // Out-of-range values are clamped, not rejected: a request above MaxGroupsPerArticle becomes
    // that maximum, one below MinGroupsPerArticle that minimum.
    m_groupsPerArticle = qBound(MinGroupsPerArticle, groups, MaxGroupsPerArticle);
}

void PostingRun::setFollowupTo(const QStringList &groups)
{
    m_followupTo = groups;
}

void PostingRun::setCancelLockSource(CancelLockSource source)
{
    m_cancelLocks = std::move(source);
}

void PostingRun::setTakeBack(const TakeBack &takeBack, ArticleFactory factory)
{
    m_takeBack = takeBack;
    m_factory = std::move(factory);
}

void PostingRun::setReconnectPolicy(ReconnectPolicy *policy)
{
    // Cuts every connection from the previous policy to this run, so a replaced policy's retry or
    // gaveUp no longer reaches it.
    if (m_policy)
        disconnect(m_policy, nullptr, this, nullptr);
    m_policy = policy;
    if (!m_policy)
        return;
    connect(m_policy, &ReconnectPolicy::retry, this, &PostingRun::onRetry);
    connect(m_policy, &ReconnectPolicy::gaveUp, this, [this] {
        // A gaveUp that comes while no reconnect is under way is ignored; otherwise the run
        // returns to Between before interrupt() is called.
        if (m_phase != Phase::Reconnecting)
            return;
        m_phase = Phase::Between;
        interrupt();
    });
}

bool PostingRun::adopt(const RunState &state)
{
    if (isRunning())
        return false;
    // A stopped run's journal stays on disk for the next start-up; the adopted one is replaced.
    m_journal.replace(state.path);
    // Lookups left from an earlier adoption are discarded, so only this journal's unknown batches
    // are looked up.
    m_unknown.clear();
    // Each article whose verdict is unknown goes again (if it must) as the journal has it, whatever
    // the run posts now.
    for (const UnknownBatch &batch : state.unknownBatches()) {
        // With a factory set, the article comes from it; otherwise it is built from the journal's
        // own inputs, Followup-To and Cancel-Lock choice, not from the current inputs source.
        const ComposedArticle article =
            m_factory ? m_factory(batch.groups, batch.messageId)
                      : ArticleComposer::compose(state.article.inputs,
                                                 articleOptions(batch.groups, state.article.followupTo, batch.messageId,
                                                                state.article.cancelLock),
                                                 batch.messageId);
        m_unknown.add(batch.groups, batch.messageId, article.bytes, state.article, {}, true);
    }
    // Goes through setGroupsPerArticle() so a value read from a journal is clamped like one set by
    // the user.
    setGroupsPerArticle(state.article.groupsPerArticle);
    m_followupTo = state.article.followupTo;
    return true;
}

QStringList PostingRun::unresolvedGroups() const
{
    return m_unknown.groups();
}

QString PostingRun::currentGroup() const
{
    return batchName(m_currentGroups);
}

QString PostingRun::journalPath() const
{
    return m_journal.path();
}

Result<QByteArray> PostingRun::preview() const
{
    // Checked before the inputs source is called, since an empty queue has no first batch to
    // compose.
    if (m_queue->count() == 0)
        return Problem{PostingRun::tr("The group list is empty.")};
    const PostInputs inputs = m_inputs();
    const PostingRunBatch batch = PostingRunBatch::first(*m_queue, m_groupsPerArticle, inputs);
    // A batch of names that cannot be posted to shows why.
    const QByteArray messageId = m_messageIds(inputs.senderAddress);
    // Uses the settings for the next run (m_groupsPerArticle, m_followupTo), not the running
    // run's; when every taken name was refused, the taken names are passed so ArticleComposer
    // reports their problem.
    return ArticleComposer::preview(
        inputs, articleOptions(batch.groups.isEmpty() ? batch.taken : batch.groups, m_followupTo, messageId),
        messageId);
}

// Returns the journaled article of the first unknown batch whose stored bytes differ from what the
// given inputs would compose for it, or nullopt when all match, none are pending or a factory is
// set. Example: after the subject was edited, recomposing the first batch with its own Message-ID
// gives other bytes, so its RunArticle is returned.
std::optional<RunArticle> PostingRun::earlierArticle(const PostInputs &inputs, const QStringList &followupTo) const
{
    for (const PostingRunLookups::Unknown &unknown : m_unknown.all()) {
        if (m_factory)
            break; // a take-back sends the articles it was made with, whatever the pages say
        const ComposedArticle now = ArticleComposer::compose(
            inputs, articleOptions(unknown.groups, followupTo, unknown.messageId, unknown.article.cancelLock),
            unknown.messageId);
        // Message-ID and lock choice are the unknown's own, so a difference comes from the inputs
        // or Followup-To passed in, or from the Cancel-Lock source.
        if (now.bytes != unknown.bytes)
            return unknown.article;
    }
    return std::nullopt;
}

void PostingRun::setArticle(const RunArticle &article)
{
    m_article = article.inputs;
    m_runGroupsPerArticle = article.groupsPerArticle;
    m_runFollowupTo = article.followupTo;
}

RunArticle PostingRun::runArticle() const
{
    // Calls the interval source and reads the sender's server at each call; the Cancel-Lock is
    // recorded only as whether a source is set.
    return RunArticle{m_article,       m_intervalSeconds(), m_sender->server(), m_runGroupsPerArticle,
                      m_runFollowupTo, bool(m_cancelLocks), m_takeBack};
}

ComposedArticle PostingRun::compose(const QStringList &groups, const QByteArray &messageId) const
{
    // A factory replaces the run's text entirely: it gets only the groups and the Message-ID.
    if (m_factory)
        return m_factory(groups, messageId);
    return ArticleComposer::compose(m_article, articleOptions(groups, m_runFollowupTo, messageId), messageId);
}

ArticleOptions PostingRun::articleOptions(const QStringList &groups, const QStringList &followupTo,
                                          const QByteArray &messageId, bool locked) const
{
    ArticleOptions options{groups, followupTo};
    // Passing locked as false keeps an article rebuilt from a journal without a Cancel-Lock even
    // while a source is set now.
    if (locked && m_cancelLocks)
        options.cancelLock = m_cancelLocks(messageId);
    return options;
}

} // namespace Quorvane
