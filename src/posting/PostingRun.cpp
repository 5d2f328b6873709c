#include "posting/PostingRun.h"

#include "posting/ArticleComposer.h"
#include "posting/ArticleSender.h"
#include "posting/Crosspost.h"
#include "posting/GroupQueue.h"
#include "posting/MessageId.h"
#include "posting/PostingTimer.h"
#include "posting/ReconnectPolicy.h"
#include "posting/ReportFile.h"
#include "posting/RunJournal.h"
#include "posting/RunState.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

constexpr int DefaultIntervalSeconds = 3;

QString remainingText(int count)
{
    return QString::number(count) + u" Remaining ..."_s;
}

QString confirmedNote()
{
    return u"confirmed on the server after an interruption"_s;
}

} // namespace

PostingRun::PostingRun(ArticleSender *sender, GroupQueue *queue, PostingTimer *timer, ReportFile *report,
                       QObject *parent)
    : QObject(parent)
    , m_sender(sender)
    , m_queue(queue)
    , m_timer(timer)
    , m_report(report)
    , m_inputs([] { return PostInputs{}; })
    , m_intervalSeconds([] { return DefaultIntervalSeconds; })
    , m_messageIds([](const QString &address) { return MessageId::create(address); })
{
    connect(m_timer, &PostingTimer::timeout, this, &PostingRun::onTimeout);
    connect(m_sender, &ArticleSender::verdict, this, &PostingRun::onVerdict);
    connect(m_sender, &ArticleSender::checked, this, &PostingRun::onChecked);
    connect(m_sender, &ArticleSender::failed, this, &PostingRun::onSenderFailed);
    connect(m_sender, &ArticleSender::ready, this, &PostingRun::onSenderReady);
}

PostingRun::~PostingRun() = default;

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
    m_journalFolder = folder;
}

void PostingRun::setMessageIdSource(MessageIdSource source)
{
    m_messageIds = std::move(source);
}

void PostingRun::setGroupsPerArticle(int groups)
{
    m_groupsPerArticle = qBound(MinGroupsPerArticle, groups, MaxGroupsPerArticle);
}

void PostingRun::setFollowupTo(const QStringList &groups)
{
    m_followupTo = groups;
}

void PostingRun::setReconnectPolicy(ReconnectPolicy *policy)
{
    if (m_policy)
        disconnect(m_policy, nullptr, this, nullptr);
    m_policy = policy;
    if (!m_policy)
        return;
    connect(m_policy, &ReconnectPolicy::retry, this, &PostingRun::onRetry);
    connect(m_policy, &ReconnectPolicy::gaveUp, this, [this] {
        if (!m_running || !m_reconnecting)
            return;
        m_reconnecting = false;
        interrupt();
    });
}

bool PostingRun::adopt(const RunState &state)
{
    if (m_running)
        return false;
    m_journal.reset(); // a stopped run's journal stays on disk for the next start-up
    m_unknown.clear();
    for (const UnknownBatch &batch : state.unknownBatches())
        m_unknown.append(Unknown{batch.groups, batch.messageId, {}, true, false});
    setGroupsPerArticle(state.article.groupsPerArticle);
    m_followupTo = state.article.followupTo;
    m_replacedJournal = state.path;
    return true;
}

QStringList PostingRun::unresolvedGroups() const
{
    QStringList groups;
    for (const Unknown &unknown : m_unknown)
        groups += unknown.groups;
    return groups;
}

QString PostingRun::currentGroup() const
{
    return batchName(m_currentGroups);
}

QString PostingRun::journalPath() const
{
    return m_journal ? m_journal->path() : QString();
}

Result<QByteArray> PostingRun::preview() const
{
    if (m_queue->count() == 0)
        return Problem{u"The group list is empty."_s};
    const PostInputs inputs = m_inputs();
    const QStringList batch =
        m_groupsPerArticle == 1 ? QStringList{m_queue->first()} : m_queue->firstGroups(m_groupsPerArticle);
    QStringList groups;
    std::copy_if(batch.cbegin(), batch.cend(), std::back_inserter(groups),
                 [](const QString &group) { return ArticleComposer::groupNameProblem(group).isEmpty(); });
    // A batch of names that cannot be posted to shows why.
    return ArticleComposer::preview(inputs, ArticleOptions{groups.isEmpty() ? batch : groups, m_followupTo},
                                    m_messageIds(inputs.senderAddress));
}

int PostingRun::intervalMs() const
{
    return m_intervalSeconds() * 1000;
}

void PostingRun::start()
{
    if (!m_running && !begin())
        return;
    if (m_awaiting || m_checking || m_reconnecting) {
        m_stepDue = true;
        return;
    }
    if (nextToCheck()) {
        m_stepDue = true; // Post's step comes once the lookups are done
        resume();
    } else {
        runStep();
    }
}

bool PostingRun::begin()
{
    m_running = true;
    m_awaiting = false;
    m_checking = false;
    m_reconnecting = false;
    m_stepDue = false;
    m_writeFailureShown = false;
    m_article = m_inputs();
    m_runGroupsPerArticle = m_groupsPerArticle;
    m_runFollowupTo = m_followupTo;
    for (Unknown &unknown : m_unknown)
        unknown.skipped = false;
    if (m_journalFolder.isEmpty())
        return true;

    // Every run starts a journal of its own; groups still unresolved from before come first, with
    // the ids they were sent with, and the journal of that earlier part is replaced.
    QStringList groups = unresolvedGroups();
    groups += m_queue->groups();
    const QString replaced = m_journal ? m_journal->path() : m_replacedJournal;
    const RunArticle article{m_article, m_intervalSeconds(), m_sender->server(), m_runGroupsPerArticle,
                             m_runFollowupTo};
    Result<std::unique_ptr<RunJournal>> journal =
        RunJournal::create(m_journalFolder, article, groups, QFileInfo(replaced).fileName());
    for (const Unknown &unknown : std::as_const(m_unknown)) {
        if (!journal)
            break;
        if (Result<void> written = (*journal)->sending(unknown.messageId, batchName(unknown.groups)); !written)
            journal = written.problem();
    }
    if (!journal) {
        m_running = false;
        emit journalFailed(
            u"The posting run could not keep its journal, so nothing was posted.\n%1"_s.arg(journal.problem().message));
        emit stopped();
        return false;
    }
    m_journal = std::move(journal).value();
    m_replacedJournal.clear();
    if (!replaced.isEmpty())
        QFile::remove(replaced);
    return true;
}

void PostingRun::onTimeout()
{
    if (!m_running)
        return;
    if (m_awaiting || m_checking || m_reconnecting)
        m_stepDue = true;
    else
        runStep();
}

void PostingRun::resume()
{
    if (!m_running || m_awaiting || m_checking || m_reconnecting)
        return;
    if (m_stopping) {
        // The answer that was awaited is in: the run ends here (complete if nothing was left).
        checkComplete();
        if (m_running)
            stop();
        return;
    }
    if (const Unknown *unknown = nextToCheck()) {
        check(*unknown);
        return;
    }
    if (m_queue->count() == 0) {
        checkComplete();
        return;
    }
    // After a lookup or a new connection the timer is stopped: the run goes on at once.
    if (m_stepDue || !m_timer->isActive())
        runStep();
}

void PostingRun::runStep()
{
    m_stepDue = false;
    m_timer->start(intervalMs());

    const int count = m_queue->count();
    if (count == 0) {
        emit progressText(remainingText(0));
        // Steps never run while a verdict is out, so nothing is left to wait for: the run is over,
        // and there is nothing new to review.
        closeJournal();
        end();
        emit stopped();
        return;
    }
    if (!m_sender->isConnected()) {
        connectionLost(u"Not posted: there is no connection to the news server."_s);
        return;
    }

    setBusy(true);
    emit progressText(QString::number(count));
    const QStringList batch = takeBatch();
    // A name that cannot be posted to leaves its batch with a failure of its own; the others go.
    QStringList groups;
    QList<std::pair<QString, QString>> refused;
    for (const QString &group : batch) {
        if (ArticleComposer::groupNameProblem(group).isEmpty())
            groups.append(group);
        else
            refused.append({group, ArticleComposer::compose(m_article, group).problem});
    }
    const QByteArray messageId = m_messageIds(m_article.senderAddress);
    const ComposedArticle article = groups.isEmpty() ? ComposedArticle{} : compose(groups, messageId);
    const bool sending = !groups.isEmpty() && article.ok();
    // The journal learns of every outcome before the article goes, so a crash can never hide a posting.
    const bool written = journaled([&] {
        for (const auto &[group, problem] : std::as_const(refused)) {
            if (!m_journal->failed(group, problem).ok())
                return false;
        }
        if (sending)
            return m_journal->sending(messageId, batchName(groups)).ok();
        // The article itself cannot be made (the sender address, the Followup-To).
        for (const QString &group : std::as_const(groups)) {
            if (!m_journal->failed(group, article.problem).ok())
                return false;
        }
        return true;
    });
    if (!written)
        return;
    m_currentGroups = sending ? groups : batch;
    m_currentId = messageId;
    for (qsizetype i = 0; i < batch.size(); ++i)
        m_queue->removeFirst();
    emit progressText(remainingText(m_queue->count()));
    if (m_queue->count() == 0)
        m_timer->stop();

    for (const auto &[group, problem] : std::as_const(refused))
        record({group}, false, 0, problem.toUtf8());
    if (sending) {
        m_awaiting = true;
        m_sender->postArticle(article.bytes);
        return;
    }
    if (!groups.isEmpty())
        record(groups, false, 0, article.problem.toUtf8());
    checkComplete();
}

QStringList PostingRun::takeBatch() const
{
    // Read only: the groups leave the queue once the journal has them.
    return m_runGroupsPerArticle == 1 ? QStringList{m_queue->first()} : m_queue->firstGroups(m_runGroupsPerArticle);
}

ComposedArticle PostingRun::compose(const QStringList &groups, const QByteArray &messageId) const
{
    return ArticleComposer::compose(m_article, ArticleOptions{groups, m_runFollowupTo}, messageId);
}

void PostingRun::check(const Unknown &unknown)
{
    if (!m_sender->isConnected()) {
        connectionLost(u"Not checked: there is no connection to the news server."_s);
        return;
    }
    setBusy(true);
    m_checking = true;
    m_currentGroups = unknown.groups;
    m_currentId = unknown.messageId;
    m_sender->checkArticle(unknown.messageId);
}

void PostingRun::send(const QStringList &groups, const QByteArray &messageId)
{
    if (!journaled([&] { return m_journal->sending(messageId, batchName(groups)).ok(); }))
        return;
    m_currentGroups = groups;
    m_currentId = messageId;
    m_awaiting = true;
    m_sender->postArticle(compose(groups, messageId).bytes);
}

PostingRun::Unknown *PostingRun::nextToCheck()
{
    for (Unknown &unknown : m_unknown) {
        if (!unknown.skipped)
            return &unknown;
    }
    return nullptr;
}

qsizetype PostingRun::unknownIndex(const QStringList &groups, const QByteArray &messageId) const
{
    for (qsizetype i = 0; i < m_unknown.size(); ++i) {
        if (m_unknown.at(i).groups == groups && m_unknown.at(i).messageId == messageId)
            return i;
    }
    return -1;
}

void PostingRun::onVerdict(int code, const QByteArray &replyLine)
{
    if (!m_running || !m_awaiting)
        return;
    m_awaiting = false;
    const bool written = journaled(
        [&] { return m_journal->verdict(batchName(m_currentGroups), code, QString::fromUtf8(replyLine)).ok(); });
    record(m_currentGroups, code == 240, code, replyLine);
    if (!written)
        return;
    resume();
}

void PostingRun::onChecked(int code, const QByteArray &replyLine)
{
    if (!m_running || !m_checking)
        return;
    m_checking = false;
    const qsizetype index = unknownIndex(m_currentGroups, m_currentId);
    if (index < 0)
        return;
    const QStringList groups = m_currentGroups;
    if (code == 223) {
        m_unknown.removeAt(index);
        const bool written = journaled(
            [&] { return m_journal->confirmed(m_currentId, batchName(groups), QString::fromUtf8(replyLine)).ok(); });
        record(groups, true, code, replyLine, confirmedNote());
        if (written)
            resume();
    } else if (code == 430 && m_stopping) {
        stop(); // still unknown: looked up again at the next start
    } else if (code == 430) {
        // Not there: the same article goes again, with the same Message-ID, so that a copy that
        // reaches the server late is still refused as a duplicate.
        m_unknown.removeAt(index);
        send(groups, m_currentId);
    } else {
        m_unknown[index].skipped = true;
        emit verdictUnresolved(batchName(groups), m_currentId, replyLine);
        resume();
    }
}

void PostingRun::onSenderFailed(const QString &reason)
{
    if (!m_running)
        return;
    if (m_awaiting) {
        m_awaiting = false;
        m_unknown.append(Unknown{m_currentGroups, m_currentId, reason, false, false});
    }
    m_checking = false; // the group looked up stays unknown and is looked up again
    if (m_stopping) {
        interrupt();
        return;
    }
    connectionLost(reason);
}

void PostingRun::connectionLost(const QString &reason)
{
    m_timer->stop();
    if (!m_policy) {
        interrupt();
        return;
    }
    m_reconnecting = true;
    m_policy->connectionLost(reason); // reconnecting() and a wait, or gaveUp() at once
}

void PostingRun::onRetry()
{
    if (!m_running || !m_reconnecting)
        return;
    if (!m_sender->reconnect())
        m_policy->connectionLost(u"The connection to the news server could not be made again."_s);
}

void PostingRun::onSenderReady()
{
    if (!m_running || !m_reconnecting)
        return;
    m_reconnecting = false;
    if (m_policy)
        m_policy->succeeded();
    for (Unknown &unknown : m_unknown)
        unknown.skipped = false;
    resume();
}

bool PostingRun::journaled(const std::function<bool()> &write)
{
    if (!m_journal || write())
        return true;
    // The journal is the only account of what was sent: without it the run cannot go on.
    const QString path = m_journal->path();
    m_journal.reset();
    emit journalFailed(u"The posting run was stopped: its journal %1 could not be written, and no article is "
                       "posted without its record."_s.arg(path));
    interrupt();
    return false;
}

void PostingRun::stop()
{
    if (!m_running)
        return;
    if (m_awaiting) {
        m_awaiting = false;
        m_unknown.append(Unknown{m_currentGroups, m_currentId,
                                 u"No reply from the server: the run was stopped before it came."_s, false, false});
    }
    interrupt();
}

void PostingRun::stopWhenAnswered(int waitMs)
{
    if (!m_running)
        return;
    if (!m_awaiting && !m_checking) {
        stop();
        return;
    }
    m_stopping = true;
    m_timer->stop();
    QTimer::singleShot(waitMs, this, [this] {
        if (m_running && m_stopping)
            stop();
    });
}

void PostingRun::interrupt()
{
    // A group whose verdict never came gets a provisional record now; its final record follows once
    // the article is looked up on the server.
    for (Unknown &unknown : m_unknown) {
        if (!unknown.noted) {
            unknown.noted = true;
            record(unknown.groups, false, 0, unknown.reason.toUtf8());
        }
    }
    if (m_policy)
        m_policy->cancel();
    end();
    emit stopped();
}

void PostingRun::record(const QStringList &groups, bool posted, int code, const QByteArray &line, const QString &note)
{
    // A success carries a note only when it was not a plain 240 (a confirmation).
    const QString name = batchName(groups);
    const bool written = posted ? m_report->appendSuccess(name, note) : m_report->appendFailure(name, line);
    emit verdictRecorded(groups, posted, code, line);
    if (!written && !m_writeFailureShown) {
        m_writeFailureShown = true;
        emit recordWriteFailed(m_report->errorString());
    }
}

void PostingRun::checkComplete()
{
    if (!m_running || m_awaiting || m_checking || m_queue->count() > 0 || nextToCheck())
        return;
    m_currentGroups.clear();
    closeJournal();
    end();
    emit completed();
}

void PostingRun::closeJournal()
{
    // A group still unresolved keeps the journal, so the next start-up asks about it again.
    if (!m_journal || !m_unknown.isEmpty())
        return;
    // Failing to remove a finished journal loses nothing: it says the run is over.
    (void)m_journal->finish();
    m_journal.reset();
}

void PostingRun::end()
{
    m_timer->stop();
    m_running = false;
    m_awaiting = false;
    m_checking = false;
    m_reconnecting = false;
    m_stopping = false;
    m_stepDue = false;
    setBusy(false);
}

void PostingRun::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

} // namespace Quorvane
