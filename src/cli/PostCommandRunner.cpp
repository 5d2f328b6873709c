#include "cli/PostCommandRunner.h"

#include "app/ControlEscapes.h"
#include "cli/CommandLine.h"
#include "cli/ServerConnector.h"
#include "nntp/NntpSession.h"
#include "posting/PostingRun.h"
#include "posting/QtPostingTimer.h"
#include "posting/ReportFile.h"
#include "posting/RunState.h"
#include "posting/SessionArticleSender.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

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
        m_console.notice(message);
        if (m_run && m_run->isRunning())
            return; // the run stops on its own and says so
        finish(status);
    });
}

PostCommandRunner::~PostCommandRunner()
{
    delete m_run; // before the queue it works on
}

void PostCommandRunner::build(const PostPlan &plan, int intervalSeconds)
{
    m_plan = plan;
    m_intervalSeconds = intervalSeconds;
    m_queue = std::make_unique<NameListQueue>(plan.groups);
    m_report = std::make_unique<ReportFile>(m_dataFolder.reportFile());
    m_sender = new SessionArticleSender(m_session, this);
    m_timer = new QtPostingTimer(this);
    m_run = new PostingRun(m_sender, m_queue.get(), m_timer, m_report.get(), this);
    m_run->setJournalFolder(m_dataFolder.path());
    m_run->setInputsSource([this] { return m_plan.inputs; });
    m_run->setIntervalSource([this] { return m_intervalSeconds; });
    m_run->setMessageIdDomainSource([this] { return m_messageIdDomain; });
    if (plan.groupsPerArticle > 0)
        m_run->setGroupsPerArticle(plan.groupsPerArticle);
    m_run->setFollowupTo(plan.followupTo);
    m_progress.emplace(int(plan.articles().size()), intervalSeconds);

    connect(m_run, &PostingRun::verdictRecorded, this, &PostCommandRunner::onVerdict);

    connect(m_run, &PostingRun::recordWriteFailed, this, [this](const QString &error) {
        m_console.notice(u"The report "_s + m_report->path() + u" could not be written (" + error +
                         u"); the run goes on, its records are lost."_s);
    });
    connect(m_run, &PostingRun::verdictUnresolved, this,
            [this](const QString &group, const QByteArray &messageId, const QByteArray &replyLine) {
                m_console.notice(u"Whether "_s + group + u" got the article "_s + QString::fromLatin1(messageId) +
                                 u" could not be found out: the server answered \""_s + serverText(replyLine) +
                                 u"\". Check the group in a newsreader before you post to it again."_s);
            });
    connect(m_run, &PostingRun::messageIdRefused, this, [this](const QStringList &groups, const QByteArray &replyLine) {
        m_idRefused = true;
        m_console.notice(u"The server refused the article to "_s + groups.join(u',') +
                         u" because of its Message-ID (\""_s + serverText(replyLine) +
                         u"\"); the run was stopped. Give a domain of your own, for example your provider's, with "
                         u"--message-id-domain DOMAIN (or set \"Domain for Message-IDs\" in the window's "
                         u"preferences)."_s);
    });
    connect(m_run, &PostingRun::journalFailed, this, [this](const QString &message) {
        m_journalFailed = true;
        m_console.notice(message);
    });
    connect(m_run, &PostingRun::completed, this, [this] {
        m_console.endProgress();
        m_console.result(summary());
        m_session->quit();
        finish(m_failedGroups > 0 ? ExitSomeRefused : ExitAllPosted);
    });
    connect(m_run, &PostingRun::stopped, this, [this] {
        m_console.endProgress();
        m_console.result(summary());
        if (!m_interrupted && !m_journalFailed && !m_idRefused)
            m_console.notice(u"The connection to the server was lost."_s);
        m_console.notice(u"The run did not finish; \"quorvane resume\" finishes it."_s);
        if (m_idRefused) {
            m_session->quit();
            finish(ExitSomeRefused);
        } else if (m_interrupted || m_journalFailed) {
            m_session->quit();
            finish(ExitInterrupted);
        } else {
            finish(ExitConnectionFailed);
        }
    });
    connect(m_connector, &ServerConnector::ready, this, [this] {
        m_clock.start();
        m_run->start();
        showProgress();
    });
}

void PostCommandRunner::start(const ConnectionSettings &settings, const PostPlan &plan, int intervalSeconds)
{
    build(plan, intervalSeconds);
    m_connector->open(settings);
}

void PostCommandRunner::resume(const ConnectionSettings &settings, const RunState &state)
{
    PostPlan plan;
    plan.inputs = state.article.inputs;
    plan.groups = state.groupsLeft();
    plan.groupsPerArticle = state.article.groupsPerArticle;
    plan.followupTo = state.article.followupTo;
    build(plan, state.article.intervalSeconds);
    m_progress.emplace(int(state.batchesLeft().size() + state.unknownBatches().size()), state.article.intervalSeconds);
    m_run->adopt(state);
    m_connector->open(settings);
}

void PostCommandRunner::interrupt()
{
    m_interrupted = true;
    if (m_run && m_run->isRunning()) {
        m_console.notice(u"Stopping: the article under way gets a few seconds for its verdict."_s);
        m_run->stopWhenAnswered(kVerdictWaitMs);
        return;
    }
    m_session->abort();
    finish(ExitInterrupted);
}

void PostCommandRunner::onVerdict(const QStringList &groups, bool posted, int code, const QByteArray &replyLine)
{
    // A record for an article whose verdict never came (the run stopped, the connection ended) is
    // no refusal: the article is looked up on the server when the run is resumed.
    const QStringList unresolved = m_run->unresolvedGroups();
    const bool unknown = !posted && code == 0 && std::all_of(groups.cbegin(), groups.cend(), [&](const QString &group) {
        return unresolved.contains(group);
    });
    if (!unknown)
        (posted ? m_postedGroups : m_failedGroups) += int(groups.size());
    QByteArray line = posted ? "posted " : unknown ? "unknown " : "failed ";
    line += groups.join(u',').toUtf8();
    // The reply line starts with its code; a reason of our own (no code) follows the groups alone.
    if (code > 0 && !replyLine.startsWith(QByteArray::number(code)))
        line += ' ' + QByteArray::number(code);
    if (!replyLine.isEmpty())
        line += ' ' + replyLine;
    m_console.result(line);
    if (m_progress)
        m_progress->articleDone();
    showProgress();
}

void PostCommandRunner::showProgress()
{
    if (m_progress && m_clock.isValid())
        m_console.progress(m_progress->text(m_clock.elapsed()));
}

QString PostCommandRunner::summary() const
{
    const int left = m_queue ? m_queue->count() : 0;
    return u"%1 group(s) posted, %2 failed, %3 left; report: %4"_s.arg(m_postedGroups)
        .arg(m_failedGroups)
        .arg(left + (m_run ? int(m_run->unresolvedGroups().size()) : 0))
        .arg(m_report ? m_report->path() : QString());
}

void PostCommandRunner::finish(int exitStatus)
{
    if (m_done)
        return;
    m_done = true;
    m_console.endProgress();
    emit finished(exitStatus);
}

} // namespace Quorvane::Cli
