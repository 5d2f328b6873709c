#include "posting/PostingRun.h"

#include "nntp/Reply.h"
#include "platform/MachineName.h"
#include "posting/ArticleComposer.h"
#include "posting/ArticleSender.h"
#include "posting/Crosspost.h"
#include "posting/GroupQueue.h"
#include "posting/MessageId.h"
#include "posting/PostingRunBatch.h"
#include "posting/PostingTimer.h"
#include "posting/ReconnectPolicy.h"
#include "posting/ReportFile.h"
#include "posting/RunState.h"

#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

constexpr int DefaultIntervalSeconds = 3;

QString remainingText(int count)
{
    return PostingRun::tr("%1 Remaining ...").arg(count);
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
    , m_messageIds([this](const QString &address) {
        return MessageId::create(MessageId::rightPart(address, m_messageIdDomain(), MachineName::fullyQualified()));
    })
    , m_messageIdDomain([] { return QString(); })
{
    connect(m_timer, &PostingTimer::timeout, this, &PostingRun::onTimeout);
    connect(m_sender, &ArticleSender::verdict, this, &PostingRun::onVerdict);
    connect(m_sender, &ArticleSender::checked, this, &PostingRun::onChecked);
    connect(m_sender, &ArticleSender::failed, this, &PostingRun::onSenderFailed);
    connect(m_sender, &ArticleSender::ready, this, &PostingRun::onSenderReady);
}

PostingRun::~PostingRun() = default;

int PostingRun::intervalMs() const
{
    return m_intervalSeconds() * 1000;
}

bool PostingRun::isBusyWaiting() const
{
    return m_phase == Phase::Sending || m_phase == Phase::Checking || m_phase == Phase::Reconnecting;
}

void PostingRun::start()
{
    if (!isRunning() && !begin())
        return;
    if (isBusyWaiting()) {
        m_stepDue = true;
        return;
    }
    if (m_unknown.next()) {
        m_stepDue = true; // Post's step comes once the lookups are done
        resume();
    } else {
        runStep();
    }
}

bool PostingRun::begin()
{
    m_phase = Phase::Between;
    m_stepDue = false;
    m_writeFailureShown = false;
    m_unknown.startRound();
    RunArticle now{m_inputs(), m_intervalSeconds(), m_sender->server(), m_groupsPerArticle, m_followupTo};
    // An article whose verdict is unknown is looked up (and sent again if it must) as what it was.
    // When that was another article than the one of now, its lookups come first, under a journal of
    // that article, so that no journal ever names an id with another article's text; the article
    // of now waits for them.
    m_waitingArticle.reset();
    Result<void> begun;
    if (const std::optional<RunArticle> earlier = earlierArticle(now.inputs, now.followupTo)) {
        m_waitingArticle = std::move(now);
        setArticle(*earlier);
        begun = beginJournal({});
    } else {
        setArticle(now);
        begun = beginJournal(m_queue->groups());
    }
    if (!begun) {
        m_phase = Phase::Idle;
        m_waitingArticle.reset();
        emit journalFailed(begun.errorString());
        emit stopped();
        return false;
    }
    return true;
}

Result<void> PostingRun::beginJournal(const QStringList &queueGroups)
{
    // Every run starts a journal of its own; groups still unresolved from before come first, with
    // the ids they were sent with, and the journal of that earlier part is replaced.
    QList<PostingRunJournal::Pending> pending;
    for (const PostingRunLookups::Unknown &unknown : m_unknown.all())
        pending.append({unknown.messageId, batchName(unknown.groups)});
    return m_journal.begin(runArticle(), unresolvedGroups() + queueGroups, pending);
}

bool PostingRun::goOnWithWaitingArticle()
{
    // The earlier article's lookups are done. Its journal is over; or, when an answer is left for
    // the user to settle, it stays on disk for the next start-up, and the run leaves those groups
    // to it.
    if (m_unknown.isEmpty()) {
        m_journal.finish();
    } else {
        m_journal.drop();
        m_unknown.clear();
    }
    setArticle(*std::exchange(m_waitingArticle, std::nullopt));
    return journaled(beginJournal(m_queue->groups()));
}

void PostingRun::onTimeout()
{
    if (!isRunning())
        return;
    if (isBusyWaiting())
        m_stepDue = true;
    else
        runStep();
}

void PostingRun::resume()
{
    if (m_phase != Phase::Between)
        return;
    if (m_stopping) {
        // The answer that was awaited is in: the run ends here (complete if nothing was left).
        checkComplete();
        if (isRunning())
            stop();
        return;
    }
    if (const PostingRunLookups::Unknown *unknown = m_unknown.next()) {
        check(*unknown);
        return;
    }
    if (m_waitingArticle && !goOnWithWaitingArticle())
        return;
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
    const int interval = intervalMs();
    m_timer->start(interval);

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
    // Read only: the groups leave the queue once the journal has them. A name that cannot be
    // posted to leaves its batch with a failure of its own; the others go.
    const PostingRunBatch batch = PostingRunBatch::first(*m_queue, m_runGroupsPerArticle, m_article);
    const QStringList &groups = batch.groups;
    const QByteArray messageId = m_messageIds(m_article.senderAddress);
    const ComposedArticle article = groups.isEmpty() ? ComposedArticle{} : compose(groups, messageId);
    const bool sending = !groups.isEmpty() && article.ok();
    // The journal learns of every outcome before the article goes, so a crash can never hide a posting.
    if (!journaled(m_journal.step(batch, sending, messageId, article.problem)))
        return;
    m_currentGroups = sending ? groups : batch.taken;
    m_currentId = messageId;
    m_currentBytes = sending ? article.bytes : QByteArray();
    for (qsizetype i = 0; i < batch.taken.size(); ++i)
        m_queue->removeFirst();
    emit progressText(remainingText(m_queue->count()));
    if (m_queue->count() == 0)
        m_timer->stop();
    emit stepTaken(m_queue->count(), m_timer->isActive() ? interval : -1);

    for (const auto &[group, problem] : batch.refused)
        record({group}, false, 0, problem.toUtf8());
    if (sending) {
        m_phase = Phase::Sending;
        m_sender->postArticle(article.bytes);
        return;
    }
    if (!groups.isEmpty())
        record(groups, false, 0, article.problem.toUtf8());
    checkComplete();
}

void PostingRun::check(const PostingRunLookups::Unknown &unknown)
{
    if (!m_sender->isConnected()) {
        connectionLost(u"Not checked: there is no connection to the news server."_s);
        return;
    }
    setBusy(true);
    m_phase = Phase::Checking;
    m_currentGroups = unknown.groups;
    m_currentId = unknown.messageId;
    m_sender->checkArticle(unknown.messageId);
}

void PostingRun::sendAgain(const PostingRunLookups::Unknown &unknown)
{
    if (!journaled(m_journal.sending(unknown.messageId, batchName(unknown.groups))))
        return;
    m_currentGroups = unknown.groups;
    m_currentId = unknown.messageId;
    m_currentBytes = unknown.bytes;
    m_phase = Phase::Sending;
    m_sender->postArticle(unknown.bytes);
}

void PostingRun::onVerdict(int code, const QByteArray &replyLine)
{
    if (m_phase != Phase::Sending)
        return;
    m_phase = Phase::Between;
    const bool written = journaled(m_journal.verdict(batchName(m_currentGroups), code, QString::fromUtf8(replyLine)));
    record(m_currentGroups, code == 240, code, replyLine);
    if (!written || !isRunning()) // a listener of the record may have stopped the run
        return;
    if (MessageId::isRefusedForId(code, replyLine, m_currentId)) {
        // The next article would carry an id of the same kind: the run stops until that is mended.
        emit messageIdRefused(m_currentGroups, replyLine);
        interrupt();
        return;
    }
    resume();
}

void PostingRun::onChecked(int code, const QByteArray &replyLine)
{
    if (m_phase != Phase::Checking)
        return;
    m_phase = Phase::Between;
    const QStringList groups = m_currentGroups;
    const bool known = std::any_of(m_unknown.all().cbegin(), m_unknown.all().cend(), [&](const auto &unknown) {
        return unknown.groups == groups && unknown.messageId == m_currentId;
    });
    if (!known)
        return;
    if (code == 223) {
        m_unknown.take(groups, m_currentId);
        const bool written =
            journaled(m_journal.confirmed(m_currentId, batchName(groups), QString::fromUtf8(replyLine)));
        record(groups, true, code, replyLine, confirmedNote());
        if (written)
            resume();
    } else if (code == 430 && m_stopping) {
        stop(); // still unknown: looked up again at the next start
    } else if (code == 430) {
        // Not there: the same article goes again, with the same Message-ID, so that a copy that
        // reaches the server late is still refused as a duplicate.
        if (const std::optional<PostingRunLookups::Unknown> unknown = m_unknown.take(groups, m_currentId))
            sendAgain(*unknown);
    } else {
        // Neither found nor missing: the group gets its record now, in the journal and the report,
        // and is left for the user, never guessed.
        m_unknown.take(groups, m_currentId);
        const QString text = unresolvedRecord(m_currentId, replyLine);
        const bool written = journaled(m_journal.unresolved(m_currentId, batchName(groups), text));
        record(groups, false, code, text.toUtf8());
        emit verdictUnresolved(batchName(groups), m_currentId, replyLine);
        if (written)
            resume();
    }
}

QString PostingRun::unresolvedRecord(const QByteArray &messageId, const QByteArray &replyLine)
{
    return u"not resolved: the article %1 was sent, but looking it up gave \"%2\""_s.arg(QString::fromLatin1(messageId),
                                                                                         serverText(replyLine));
}

void PostingRun::onSenderFailed(const QString &reason)
{
    if (!isRunning())
        return;
    if (m_phase == Phase::Sending)
        m_unknown.add(m_currentGroups, m_currentId, m_currentBytes, runArticle(), reason);
    // A group looked up stays unknown and is looked up again.
    if (m_phase == Phase::Sending || m_phase == Phase::Checking)
        m_phase = Phase::Between;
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
    m_phase = Phase::Reconnecting;
    m_policy->connectionLost(reason); // reconnecting() and a wait, or gaveUp() at once
}

void PostingRun::onRetry()
{
    if (m_phase != Phase::Reconnecting)
        return;
    if (!m_sender->reconnect())
        m_policy->connectionLost(u"The connection to the news server could not be made again."_s);
}

void PostingRun::onSenderReady()
{
    if (m_phase != Phase::Reconnecting)
        return;
    m_phase = Phase::Between;
    if (m_policy)
        m_policy->succeeded();
    m_unknown.startRound();
    resume();
}

bool PostingRun::journaled(const Result<void> &written)
{
    if (written)
        return true;
    // The journal is the only account of what was sent: without it the run cannot go on.
    emit journalFailed(written.errorString());
    interrupt();
    return false;
}

void PostingRun::stop()
{
    if (!isRunning())
        return;
    if (m_phase == Phase::Sending) {
        m_phase = Phase::Between;
        m_unknown.add(m_currentGroups, m_currentId, m_currentBytes, runArticle(),
                      u"No reply from the server: the run was stopped before it came."_s);
    }
    interrupt();
}

void PostingRun::stopWhenAnswered(int waitMs)
{
    if (!isRunning())
        return;
    if (m_phase != Phase::Sending && m_phase != Phase::Checking) {
        stop();
        return;
    }
    m_stopping = true;
    m_timer->stop();
    QTimer::singleShot(waitMs, this, [this] {
        if (isRunning() && m_stopping)
            stop();
    });
}

void PostingRun::interrupt()
{
    // A group whose verdict never came gets a provisional record now; its final record follows once
    // the article is looked up on the server.
    m_unknown.noteAll([this](const PostingRunLookups::Unknown &unknown) {
        record(unknown.groups, false, 0, unknown.reason.toUtf8());
    });
    if (m_policy)
        m_policy->cancel();
    end();
    emit stopped();
}

void PostingRun::record(const QStringList &groups, bool posted, int code, const QByteArray &line, const QString &note)
{
    // A success carries a note only when it was not a plain 240 (a confirmation), or when the run
    // withdraws or corrects an earlier one: its records say so.
    const QString name = batchName(groups);
    QString takeBack;
    if (m_takeBack.kind == TakeBack::Kind::Withdraw)
        takeBack = posted ? u"withdrawal: cancel sent"_s : u"withdrawal: cancel not sent: "_s;
    else if (m_takeBack.kind == TakeBack::Kind::Supersede)
        takeBack = posted ? u"correction: replacement sent"_s : u"correction: replacement not sent: "_s;
    QString successNote = takeBack + note;
    if (!takeBack.isEmpty() && !note.isEmpty())
        successNote = takeBack + u", "_s + note;
    const Result<void> written =
        posted ? m_report->appendSuccess(name, successNote) : m_report->appendFailure(name, takeBack.toUtf8() + line);
    emit verdictRecorded(groups, posted, code, line);
    if (!written && !m_writeFailureShown) {
        m_writeFailureShown = true;
        emit recordWriteFailed(written.errorString());
    }
}

void PostingRun::checkComplete()
{
    if (m_phase != Phase::Between || m_queue->count() > 0 || m_unknown.next())
        return;
    m_currentGroups.clear();
    closeJournal();
    end();
    emit completed();
}

void PostingRun::closeJournal()
{
    // A group still unresolved keeps the journal, so the next start-up asks about it again.
    if (m_unknown.isEmpty())
        m_journal.finish();
}

void PostingRun::end()
{
    m_timer->stop();
    m_phase = Phase::Idle;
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
