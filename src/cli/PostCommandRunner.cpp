/*
 * Runs a posting run without a window around a PostingJob built in build(). Each of start(),
 * resume() and takeBack() builds the job for its kind of run, sets the progress count and then
 * opens the connection. The connector's ready signal starts the job and the clock. Verdicts go out
 * as result lines while RunProgress counts finished articles. onFinished() turns the job's outcome
 * into an exit status, and finish() emits finished() only once, whether the connector, interrupt()
 * or the job ends the run.
 */
#include "cli/PostCommandRunner.h"

#include "cli/CommandLine.h"
#include "cli/ServerConnector.h"
#include "nntp/NntpSession.h"
#include "posting/NameListQueue.h"
#include "posting/PostingRun.h"
#include "posting/RunHistory.h"
#include "posting/RunState.h"
#include "program/PostingJob.h"
#include "program/TakeBackSetup.h"

namespace Quorvane::Cli {

PostCommandRunner::PostCommandRunner(NntpSession *session, ServerConnector *connector, Console &console,
                                     const DataFolder &dataFolder, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_connector(connector)
    , m_console(console)
    , m_dataFolder(dataFolder)
{
    connect(m_connector, &ServerConnector::failed, this, [this](const QString &message, int status) {
        m_console.error(message);
        // While the job runs, it reacts to the lost connection itself and onFinished() picks the
        // status, so finishing here would end the run twice.
        if (m_job && m_job->isRunning())
            return; // the run stops on its own and says so
        finish(status);
    });
}

PostCommandRunner::~PostCommandRunner() = default;

// Every comma-separated item must be a whole number from 0 to 60, or the whole list is ignored.
// For example, "0, 1,2" gives waits of 0, 1 and 2 seconds, and "5,90" gives nothing. An unset
// variable splits into one empty item, which is not a number, so it also gives nothing.
std::optional<QList<int>> PostCommandRunner::testReconnectWaits()
{
    // For the tests of the program only: the same number of attempts, without a minute of waiting.
    const QByteArrayList items = qgetenv("QUORVANE_TEST_RECONNECT_WAITS").split(',');
    QList<int> waits;
    for (const QByteArray &item : items) {
        bool number = false;
        const int seconds = item.trimmed().toInt(&number);
        if (!number || seconds < 0 || seconds > 60)
            return std::nullopt;
        waits.append(seconds);
    }
    return waits;
}

void PostCommandRunner::build(const PostPlan &plan, int intervalSeconds, std::unique_ptr<GroupQueue> queue)
{
    m_plan = plan;
    m_intervalSeconds = intervalSeconds;
    // Without a queue from the caller, the run goes through the plan's group names; takeBack()
    // passes its own queue.
    if (!queue)
        queue = std::make_unique<NameListQueue>(plan.groups);
    m_job = new PostingJob(m_session, std::move(queue), m_dataFolder.reportFile(), this);
    m_job->run()->setCancelLockSource(m_cancelLocks);
    m_job->setJournalFolder(m_dataFolder.path());
    if (const std::optional<QList<int>> waits = testReconnectWaits())
        m_job->setReconnectWaits(*waits);
    // These sources capture this and read the runner's members whenever the job asks; they do not
    // copy the values now.
    m_job->setInputsSource([this] { return m_plan.inputs; });
    m_job->setIntervalSource([this] { return m_intervalSeconds; });
    m_job->setMessageIdDomainSource([this] { return m_messageIdDomain; });
    // A value of zero or less keeps the job's own grouping. articles() then counts one article per
    // group, for example 5 groups give 5 articles.
    if (plan.groupsPerArticle > 0)
        m_job->run()->setGroupsPerArticle(plan.groupsPerArticle);
    m_job->run()->setFollowupTo(plan.followupTo);
    // This counts the new run's articles; resume() and takeBack() replace it with counts of their
    // own.
    m_progress.emplace(int(plan.articles().size()), intervalSeconds);

    connect(m_job, &PostingJob::verdict, this,
            [this](const QStringList &groups, VerdictKind kind, int code, const QByteArray &replyLine) {
                // A withdrawal or correction words its verdicts in its own terms, for example
                // "cancel sent".
                m_console.result(m_takeBack == TakeBack::Kind::None
                                     ? RunTexts::verdictLine(groups, kind, code, replyLine)
                                     : TakeBackCommands::verdictLine(m_takeBack, groups, kind, code, replyLine));
                if (m_progress)
                    m_progress->articleDone();
                showProgress();
                // The session logged on as the stored account says (or not at all): every article
                // would get the same answer, so the run stops here.
                if (code == 480 && !m_logonWanted) {
                    m_logonWanted = true;
                    m_console.error(RunTexts::logonWantedLine(replyLine));
                    m_job->stop();
                }
            });
    connect(m_job, &PostingJob::messageIdRefused, this, [this](const QStringList &groups, const QByteArray &line) {
        m_console.error(RunTexts::messageIdRefusedLine(groups, line));
    });
    connect(m_job, &PostingJob::reportWriteFailed, this, [this](const QString &error) {
        m_console.error(RunTexts::reportFailedLine(m_job->report().path(), error));
    });
    connect(m_job, &PostingJob::unresolved, this, [this](const QString &text) { m_console.notice(text); });
    connect(m_job, &PostingJob::journalFailed, this, [this](const QString &message) { m_console.error(message); });
    connect(m_job, &PostingJob::reconnecting, this, [this](int attempt, int) {
        m_console.endProgress();
        m_console.note(RunTexts::reconnectingText(attempt));
    });
    connect(m_job, &PostingJob::finished, this, &PostCommandRunner::onFinished);
    connect(m_connector, &ServerConnector::ready, this, [this] {
        // The clock starts only once connected, so the progress times leave out the connection.
        // Before this, showProgress() prints nothing.
        m_clock.start();
        m_job->start();
        // The id is taken the first time the connector is ready and kept after that.
        if (m_runId.isEmpty())
            m_runId = RunHistory::idOfJournal(m_job->run()->journalPath());
        showProgress();
    });
}

void PostCommandRunner::start(const ConnectionSettings &settings, const PostPlan &plan, int intervalSeconds)
{
    build(plan, intervalSeconds);
    // Only a new run reads the replacement set with setReplacement(); resume() takes it from the
    // journal instead.
    if (m_replacement.isSet())
        TakeBackSetup::configureReplacement(*m_job, m_replacement, plan.inputs, plan.followupTo, m_secret,
                                            bool(m_cancelLocks));
    m_connector->open(settings);
}

int PostCommandRunner::postedGroups() const
{
    return m_job ? m_job->postedGroups() : 0;
}

void PostCommandRunner::resume(const ConnectionSettings &settings, const RunState &state)
{
    PostPlan plan;
    plan.inputs = state.article.inputs;
    plan.groups = state.groupsLeft();
    plan.groupsPerArticle = state.article.groupsPerArticle;
    plan.followupTo = state.article.followupTo;
    build(plan, state.article.intervalSeconds);
    // A resumed run counts the batches left plus those whose verdict never came; for example, 3
    // left and 1 unknown give 4 articles.
    m_progress.emplace(int(state.batchesLeft().size() + state.unknownBatches().size()), state.article.intervalSeconds);
    // A replacement goes on with the plan its journal keeps: the same earlier articles superseded.
    if (state.article.takeBack.kind == TakeBack::Kind::Replace)
        TakeBackSetup::configureReplacement(*m_job, state.article.takeBack, state.article.inputs,
                                            state.article.followupTo, m_secret, state.article.cancelLock);
    // The journal's state is adopted after the job is configured and before the connection opens.
    m_job->adopt(state);
    m_connector->open(settings);
}

void PostCommandRunner::setCancelLockSource(PostingRun::CancelLockSource source)
{
    m_cancelLocks = std::move(source);
}

void PostCommandRunner::takeBack(const ConnectionSettings &settings, const TakeBackRequest &request,
                                 const QByteArray &secret)
{
    m_takeBack = request.start.takeBack.kind;
    m_takeBackRun = request.start.takeBack.runId;
    // A take-back run gets no Cancel-Lock from the source; configure() gives it the request's own
    // lock setting instead.
    m_cancelLocks = {};
    PostPlan plan;
    plan.inputs = request.inputs;
    plan.followupTo = request.followupTo;
    build(plan, request.intervalSeconds, TakeBackSetup::queue(request.start));
    // configure() returns how many articles the take-back sends, which becomes the progress count.
    const int articles =
        TakeBackSetup::configure(*m_job, request.start, request.inputs, request.followupTo, secret, request.cancelLock);
    m_progress.emplace(articles, request.intervalSeconds);
    m_connector->open(settings);
}

void PostCommandRunner::interrupt()
{
    m_interrupted = true;
    // A running job may wait up to kVerdictWaitMs for the article under way, and onFinished() then
    // decides the status. With no job running, the connection is dropped and the run ends as
    // interrupted at once.
    if (m_job && m_job->isRunning()) {
        m_console.notice(RunTexts::stoppingLine());
        m_job->stopWhenAnswered(kVerdictWaitMs);
        return;
    }
    m_session->abort();
    finish(ExitInterrupted);
}

void PostCommandRunner::onFinished(PostingJob::Outcome outcome)
{
    m_console.endProgress();
    m_console.result(summary());
    // A 480 outranks the outcome: the run ends with the connection-failure status even when every
    // article got a verdict.
    if (m_logonWanted) {
        if (outcome != PostingJob::Outcome::Completed)
            m_console.notice(RunTexts::unfinishedLine());
        m_session->quit();
        finish(ExitConnectionFailed);
        return;
    }
    if (m_takeBack == TakeBack::Kind::Withdraw && m_job->postedGroups() > 0)
        m_console.notice(TakeBackCommands::afterWithdrawalText(m_takeBackRun));
    if (outcome == PostingJob::Outcome::Completed) {
        m_session->quit();
        // A completed run with at least one refused group exits with 1; otherwise it exits with 0.
        finish(m_job->failedGroups() > 0 ? ExitSomeRefused : ExitAllPosted);
        return;
    }
    if (outcome == PostingJob::Outcome::MessageIdRefused) {
        m_console.notice(RunTexts::unfinishedLine());
        m_session->quit();
        finish(ExitSomeRefused);
        return;
    }
    // The connection counts as lost only when neither interrupt() nor a journal failure stopped
    // the run. In that case no quit is sent, because the connection is gone, and the status is 3.
    // Otherwise the session quits and the status is 4.
    const bool lost = !m_interrupted && outcome != PostingJob::Outcome::JournalFailed;
    if (lost)
        m_console.error(RunTexts::connectionLostLine());
    m_console.notice(RunTexts::unfinishedLine());
    if (lost) {
        finish(ExitConnectionFailed);
        return;
    }
    m_session->quit();
    finish(ExitInterrupted);
}

void PostCommandRunner::showProgress()
{
    // Both must be set: m_progress from build(), and the clock from the connector's ready signal.
    if (m_progress && m_clock.isValid())
        m_console.progress(m_progress->text(m_clock.elapsed()));
}

QString PostCommandRunner::summary() const
{
    return RunTexts::summary(m_job->postedGroups(), m_job->failedGroups(), m_job->groupsLeft(), m_job->report().path());
}

void PostCommandRunner::finish(int exitStatus)
{
    // onFinished(), interrupt() and the connector's failure can all reach finish(); only the first
    // call emits.
    if (m_done)
        return;
    m_done = true;
    m_console.endProgress();
    emit finished(exitStatus);
}

} // namespace Quorvane::Cli
