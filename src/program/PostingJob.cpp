/*
 * Assembles a PostingRun from parts the job owns: the queue, the report file, the session sender
 * and a default timer. build() makes a new run whenever the timer changes and re-applies the
 * sources, journal folder and reconnect policy the setters keep in fields, so each setter both
 * stores its value and hands it to the current run. Flags set from the run's signals choose the
 * Outcome that finished() reports, and onVerdict() sorts each report record and keeps per-group
 * totals across runs.
 */
#include "program/PostingJob.h"

#include "posting/GroupQueue.h"
#include "posting/PostingRun.h"
#include "posting/QtPostingTimer.h"
#include "posting/ReconnectPolicy.h"
#include "posting/RunState.h"
#include "posting/SessionArticleSender.h"

#include <algorithm>

namespace Quorvane {

PostingJob::PostingJob(NntpSession *session, std::unique_ptr<GroupQueue> queue, const QString &reportPath,
                       QObject *parent)
    : QObject(parent)
    , m_queue(std::move(queue))
    , m_report(reportPath)
    , m_sender(new SessionArticleSender(session, this))
    , m_ownTimer(new QtPostingTimer(this))
{
    // build() runs before any policy exists, so the first run gets a null policy until this call
    // supplies the default one.
    build(m_ownTimer);
    setReconnectWaits(ReconnectPolicy::defaultWaits());
}

PostingJob::~PostingJob()
{
    // Left to the QObject parent, the run would be deleted only after the members, when m_queue
    // and m_report are already gone.
    delete m_run; // before the queue it works on
}

void PostingJob::build(PostingTimer *timer)
{
    // Deleting the old run also cuts its connections, so only the new run drives the job's
    // signals.
    delete m_run;
    m_run = new PostingRun(m_sender, m_queue.get(), timer, &m_report, this);
    if (m_inputs)
        m_run->setInputsSource(m_inputs);
    if (m_interval)
        m_run->setIntervalSource(m_interval);
    if (m_messageIdDomain)
        m_run->setMessageIdDomainSource(m_messageIdDomain);
    m_run->setJournalFolder(m_journalFolder);
    m_run->setReconnectPolicy(m_reconnect);
    connect(m_run, &PostingRun::verdictRecorded, this, &PostingJob::onVerdict);
    connect(m_run, &PostingRun::progressText, this, &PostingJob::progressText);
    connect(m_run, &PostingRun::stepTaken, this, &PostingJob::stepTaken);
    connect(m_run, &PostingRun::busyChanged, this, &PostingJob::busyChanged);
    connect(m_run, &PostingRun::recordWriteFailed, this, &PostingJob::reportWriteFailed);
    connect(m_run, &PostingRun::verdictUnresolved, this,
            [this](const QString &group, const QByteArray &messageId, const QByteArray &replyLine) {
                emit unresolved(RunTexts::unresolvedText(group, messageId, replyLine));
            });
    connect(m_run, &PostingRun::journalFailed, this, [this](const QString &message) {
        m_journalFailed = true;
        emit journalFailed(message);
    });
    connect(m_run, &PostingRun::messageIdRefused, this, [this](const QStringList &groups, const QByteArray &line) {
        m_idRefused = true;
        emit messageIdRefused(groups, line);
    });
    connect(m_run, &PostingRun::completed, this, [this] { onEnded(Outcome::Completed); });
    connect(m_run, &PostingRun::stopped, this, [this] {
        // The order picks the cause when several flags are set: a journal failure outranks a
        // refused Message-ID, which outranks a lost connection; no flag means a plain stop.
        onEnded(m_journalFailed ? Outcome::JournalFailed
                : m_idRefused   ? Outcome::MessageIdRefused
                : m_gaveUp      ? Outcome::ConnectionLost
                                : Outcome::Stopped);
    });
}

void PostingJob::setInputsSource(std::function<PostInputs()> source)
{
    m_inputs = std::move(source);
    // Handed to the current run at once, since build() re-applies it only when a new run is made.
    m_run->setInputsSource(m_inputs);
}

void PostingJob::setIntervalSource(std::function<int()> source)
{
    m_interval = std::move(source);
    m_run->setIntervalSource(m_interval);
}

void PostingJob::setMessageIdDomainSource(std::function<QString()> source)
{
    m_messageIdDomain = std::move(source);
    m_run->setMessageIdDomainSource(m_messageIdDomain);
}

void PostingJob::setJournalFolder(const QString &folder)
{
    m_journalFolder = folder;
    m_run->setJournalFolder(folder);
}

void PostingJob::setReconnectWaits(const QList<int> &waitSeconds)
{
    ReconnectPolicy *old = m_reconnect;
    // The old policy is deleted only after the run holds the new one, so the run never keeps a
    // pointer to a freed policy.
    m_reconnect = new ReconnectPolicy(new QtPostingTimer(this), waitSeconds, this);
    connect(m_reconnect, &ReconnectPolicy::reconnecting, this, &PostingJob::reconnecting);
    // Before the run hears of it: the run's end that follows is a lost connection.
    connect(m_reconnect, &ReconnectPolicy::gaveUp, this, [this] {
        if (m_run->isRunning() && m_run->isReconnecting())
            m_gaveUp = true;
    });
    m_run->setReconnectPolicy(m_reconnect);
    delete old;
}

bool PostingJob::setPostingTimer(PostingTimer *timer)
{
    // Rebuilding now would discard the run under way, so the change is refused.
    if (m_run->isRunning())
        return false;
    m_ownTimer->stop();
    build(timer ? timer : m_ownTimer);
    return true;
}

bool PostingJob::adopt(const RunState &state)
{
    return m_run->adopt(state);
}

void PostingJob::start()
{
    // Flags are reset only for a fresh run; during a run start() is an extra step, and clearing
    // them then would lose a cause already recorded.
    if (!m_run->isRunning()) {
        m_gaveUp = false;
        m_journalFailed = false;
        m_idRefused = false;
    }
    m_run->start();
    if (m_run->isRunning())
        emit runningChanged(true);
}

void PostingJob::stopWhenAnswered(int waitMs)
{
    m_run->stopWhenAnswered(waitMs);
}

void PostingJob::stop()
{
    m_run->stop();
}

bool PostingJob::isRunning() const
{
    return m_run->isRunning();
}

bool PostingJob::isReconnecting() const
{
    return m_run->isReconnecting();
}

int PostingJob::groupsLeft() const
{
    return m_queue->count() + int(m_run->unresolvedGroups().size());
}

void PostingJob::onVerdict(const QStringList &groups, bool posted, int code, const QByteArray &replyLine)
{
    // A record for an article whose verdict never came (the run stopped, the connection ended) is
    // no refusal: the article is looked up on the server when the run goes on.
    const QStringList unresolved = m_run->unresolvedGroups();
    // Unknown needs no reply code and every group of the record among the unresolved ones; a
    // crosspost to a and b with only a unresolved counts as Failed.
    const bool unknown = !posted && code == 0 && std::all_of(groups.cbegin(), groups.cend(), [&](const QString &group) {
        return unresolved.contains(group);
    });
    const VerdictKind kind = posted ? VerdictKind::Posted : unknown ? VerdictKind::Unknown : VerdictKind::Failed;
    if (kind == VerdictKind::Posted)
        m_posted += int(groups.size());
    else if (kind == VerdictKind::Failed)
        m_failed += int(groups.size());
    emit verdict(groups, kind, code, replyLine);
}

void PostingJob::onEnded(Outcome outcome)
{
    emit runningChanged(false);
    emit finished(outcome);
}

} // namespace Quorvane
