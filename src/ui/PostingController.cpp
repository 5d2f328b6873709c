/*
 * Connects the Post page, the message, user and group pages and the server connection to the jobs
 * that post articles. The constructor builds the main job (m_job) over the group list, and
 * startCorrection() builds a separate job for each correction of a past run. m_active points at
 * whichever job the progress line, Stop, exit and end-of-run texts refer to, and wire() gives both
 * kinds of job the same signal handling. A new run goes post() → applyArticleOptions() →
 * confirmAndStart() → startRun(); a correction is first armed by correct() and then goes post() →
 * postCorrection() → startCorrection(). onFinished() ends either path: it settles m_correction and
 * releases the correction job so that the next Post starts from the main job again.
 */
#include "PostingController.h"

#include "ConnectionController.h"
#include "GroupsPage.h"
#include "MessageBoxes.h"
#include "MessagePage.h"
#include "PostPage.h"
#include "PreviewDialog.h"
#include "ReportOpener.h"
#include "UserPage.h"
#include "groups/GroupLabels.h"
#include "groups/GroupListModel.h"
#include "nntp/NntpSession.h"
#include "posting/ArticleComposer.h"
#include "posting/Crosspost.h"
#include "posting/GroupListQueue.h"
#include "posting/PostInputs.h"
#include "posting/PostingRun.h"
#include "posting/QtPostingTimer.h"
#include "posting/RunJournal.h"
#include "posting/RunRecovery.h"
#include "posting/RunState.h"
#include "program/RunTexts.h"
#include "program/TakeBackSetup.h"

#include <QTimer>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// Page numbers sent with pageWanted(): the news groups page, the message page and the Post Message
// page.
constexpr int NewsGroupsPage = 2;
constexpr int MessagePageIndex = 4;
constexpr int PostMessagePage = 5;
// The most Stop waits for the verdict on the article under way.
constexpr int StopWaitMs = 30000;

} // namespace

// The main job takes its groups from the list model and writes to reportPath; m_active starts out
// as this job and goes back to it after every correction.
PostingController::PostingController(Pages pages, ConnectionController &connection, GroupListModel *groups,
                                     const QString &reportPath, QObject *parent)
    : QObject(parent)
    , m_pages(pages)
    , m_connection(connection)
    , m_groupModel(groups)
    , m_job(new PostingJob(connection.session(), std::make_unique<GroupListQueue>(groups), reportPath, this))
    , m_active(m_job)
    , m_progressTick(new QTimer(this))
{
    // m_clock is never restarted, so every elapsed() value given to m_progress is measured from
    // the same point.
    m_clock.start();
    // Only the countdown on screen ticks; the run itself is never asked how it goes.
    m_progressTick->setInterval(1000);
    // Each tick recomputes the progress text from m_clock, so the time left on screen keeps
    // counting down between two steps.
    connect(m_progressTick, &QTimer::timeout, this, &PostingController::showRunProgress);
    connect(this, &PostingController::runProgressChanged, &m_pages.post, &PostPage::setRunProgress);
    connect(this, &PostingController::stopping, &m_pages.post, &PostPage::setStopping);
    m_job->ownTimer()->setObjectName(u"Timer3"_s);
    // Both sources are lambdas called whenever the job asks, so the job gets the pages and the
    // slider as they are at that moment, not as they were at construction.
    m_job->setInputsSource([this] { return inputs(); });
    m_job->setIntervalSource([this] { return m_pages.post.intervalSeconds(); });
    wire(m_job);
    connect(this, &PostingController::runningChanged, &m_pages.post, &PostPage::setRunning);
    connect(&m_pages.post, &PostPage::postRequested, this, &PostingController::post);
    connect(&m_pages.post, &PostPage::previewRequested, this, &PostingController::preview);
    connect(&m_pages.post, &PostPage::stopRequested, this, &PostingController::stop);
    // The mode sets how many groups share an article, which changes the score and the follow-up
    // hint, and it invalidates a pending correction.
    connect(&m_pages.post, &PostPage::postingModeChanged, this, [this] {
        showRunOptions();
        dropCorrectionFor(tr("The posting mode was changed"));
    });
    // No reason is passed, so the correction is dropped without a message box.
    connect(&m_pages.post, &PostPage::newRunRequested, this, [this] { dropCorrection(); });
    connect(&m_pages.message, &MessagePage::followupToEdited, this, &PostingController::updateFollowupHint);
    // A correction goes to the run's own groups: a list changed before Post is no longer that.
    const auto listChanged = [this] {
        updateScore();
        dropCorrectionFor(tr("The group list was changed"));
    };
    // The list is watched for resets, insertions and removals; each one recomputes the score and
    // drops a pending correction.
    connect(groups, &QAbstractItemModel::modelReset, this, listChanged);
    connect(groups, &QAbstractItemModel::rowsInserted, this, listChanged);
    connect(groups, &QAbstractItemModel::rowsRemoved, this, listChanged);
    // Gives the score line its first text before the list or the mode has changed.
    updateScore();
    // The user's Disconnect ends the run (the groups not posted stay in the list). A connection the
    // server lost is made again by the run itself: the reset that follows such a loss finds the
    // session closed already (or the run reconnecting) and leaves the run alone.
    connect(&m_connection, &ConnectionController::connectionReset, this, [this] {
        // A missing session counts as not lost. For example, with a run going and the session
        // Closed, the handler returns and the run's own reconnect goes on.
        const NntpSession *session = m_connection.session();
        const bool lost = session && session->state() == NntpSession::State::Closed;
        if (m_active->isRunning() && (m_active->isReconnecting() || lost))
            return;
        // Anything else cancels a Post that is waiting for a reconnect, stops the run and clears
        // the notice. The cursor is reset because onBusyChanged() may have set the wait cursor.
        m_postWhenReady = false;
        m_active->stop();
        m_pages.post.setRunNotice(QString());
        window()->unsetCursor();
    });
    // Only the session that exists at construction is connected here.
    if (NntpSession *session = m_connection.session())
        connect(session, &NntpSession::ready, this, [this] {
            m_pages.post.setRunNotice(QString());
            // The flag is cleared before post() is called, so a later ready signal does not start
            // a second run.
            if (std::exchange(m_postWhenReady, false))
                post();
        });
}

PostingController::~PostingController() = default;

// Called once for the main job and once for each correction job. A correction job's connections go
// away when that job is deleted.
void PostingController::wire(PostingJob *job)
{
    // left is the number of groups still queued and nextStepMs the time until the next step;
    // m_progress turns these, with the clock, into a time left.
    connect(job, &PostingJob::stepTaken, this, [this](qsizetype left, int nextStepMs) {
        m_progress.stepTaken(left, nextStepMs, m_clock.elapsed());
        showRunProgress();
    });
    // The one-second tick runs only while a job runs. When the job stops, m_progress is told the
    // run has ended before the text is refreshed, so the line clears.
    connect(job, &PostingJob::runningChanged, this, [this](bool running) {
        if (running) {
            m_progressTick->start();
        } else {
            m_progressTick->stop();
            m_progress.end();
        }
        showRunProgress();
    });
    connect(job, &PostingJob::progressText, &m_pages.groups, &GroupsPage::setCountText);
    connect(job, &PostingJob::busyChanged, this, &PostingController::onBusyChanged);
    connect(job, &PostingJob::runningChanged, this, &PostingController::runningChanged);
    connect(job, &PostingJob::reportWriteFailed, this, &PostingController::onRecordWriteFailed);
    connect(job, &PostingJob::journalFailed, this,
            [this](const QString &message) { showMessage(window(), QMessageBox::Warning, {}, message); });
    connect(job, &PostingJob::unresolved, this,
            [this](const QString &text) { showMessage(window(), QMessageBox::Warning, {}, text); });
    connect(job, &PostingJob::reconnecting, this,
            [this](int attempt, int) { m_pages.post.setRunNotice(RunTexts::reconnectingText(attempt)); });
    connect(job, &PostingJob::finished, this, &PostingController::onFinished);
    connect(job, &PostingJob::messageIdRefused, this, [this](const QStringList &groups, const QByteArray &line) {
        showMessage(window(), QMessageBox::Warning, {}, RunTexts::messageIdRefusedText(groups, line));
    });
}

// The PostingRun of the active job, which is the correction job while a correction is in flight.
PostingRun *PostingController::run() const
{
    return m_active->run();
}

bool PostingController::isRunning() const
{
    // Counts either job as running, whatever m_active is, so post(), correct() and resume() wait
    // for both.
    return m_job->isRunning() || (m_correctionJob && m_correctionJob->isRunning());
}

QString PostingController::reportPath() const
{
    return m_job->report().path();
}

void PostingController::setJournalFolder(const QString &folder)
{
    // The folder, the reconnect waits and the domain source are also kept here because each new
    // correction job is given the same values.
    m_journalFolder = folder;
    m_job->setJournalFolder(folder);
}

void PostingController::setReconnectWaits(const QList<int> &waitSeconds)
{
    m_reconnectWaits = waitSeconds;
    m_job->setReconnectWaits(waitSeconds);
}

void PostingController::setMessageIdDomainSource(std::function<QString()> source)
{
    m_messageIdDomain = source;
    m_job->setMessageIdDomainSource(std::move(source));
}

void PostingController::setCorrectionKeysProvider(CorrectionKeysProvider provider)
{
    m_correctionKeys = std::move(provider);
}

// Refuses while any job runs or when the main job will not adopt the state. On success the lock is
// held until the main job completes a run (see onFinished).
bool PostingController::resume(const RunState &state, std::unique_ptr<ResumeLock> lock)
{
    if (isRunning())
        return false;
    // A replacement's unknown articles are made again as its plan has them, so the plan comes first.
    if (m_runSetup && state.article.takeBack.kind == TakeBack::Kind::Replace)
        (void)m_runSetup(*m_job, &state);
    if (!m_job->adopt(state))
        return false;
    m_resumeLock = std::move(lock);
    // The state is kept for startRun(), which passes it to m_runSetup once and then clears it.
    m_resumed = state;
    dropCorrection(); // the pages are the interrupted run's now
    m_active = m_job;
    // A stored size of 1 or less means separate posting. For example, 5 shows crosspost with 5
    // groups per article, while 1 shows separate mode and leaves the spin box as it is.
    const int perArticle = state.article.groupsPerArticle;
    showArticle(state.article.inputs, state.article.intervalSeconds, perArticle > 1 ? perArticle : 0,
                state.article.followupTo, state.groupsLeft());
    return true;
}

// Fills every page from a stored article. An interval of 0 or less leaves the slider alone, and
// groupsPerArticle 0 selects separate mode. The group list is replaced whole with groupList.
void PostingController::showArticle(const PostInputs &article, int intervalSeconds, int groupsPerArticle,
                                    const QStringList &followupTo, const QStringList &groupList)
{
    m_pages.user.setSender(article.senderName, article.senderAddress);
    m_pages.message.setMessage(article.subject, article.body);
    m_pages.message.setHeaders(article.headers);
    if (intervalSeconds > 0)
        m_pages.post.setIntervalSeconds(intervalSeconds);
    if (groupsPerArticle > 0)
        m_pages.post.setPostingMode(PostingMode::Crosspost, groupsPerArticle);
    else
        m_pages.post.setPostingMode(PostingMode::Separately, m_pages.post.groupsPerArticle());
    m_pages.message.setFollowupTo(batchName(followupTo));
    showRunOptions();
    GroupNames groups;
    for (const QString &group : groupList)
        groups.append(group.toUtf8());
    m_groupModel->replaceAll(std::move(groups));
    // The count label is set directly from the model after the replacement.
    m_pages.groups.setCountText(groupsCountLabel(m_groupModel->count()));
}

// Only the recovery step and its error message happen here; the pages and the jobs are left
// untouched.
void PostingController::abandon(const RunState &state)
{
    if (const Result<void> done = RunRecovery::abandon(state, m_job->report()); !done)
        showMessage(window(), QMessageBox::Warning, {}, done.errorString());
}

// For example, 40 groups at the start and 15 still queued give 25 done. The max keeps the figure
// at 0 if the queue has grown past its starting size.
QString PostingController::exitQuestion() const
{
    // Groups the run has taken from the list (posted, refused, or sent and awaiting the answer).
    const qsizetype done = std::max<qsizetype>(0, m_groupsAtStart - m_active->queue().count());
    return RunTexts::exitQuestion(done, m_groupsAtStart);
}

// With no run, finishedForExit is still emitted through the event loop, so the caller gets it
// after this returns, as it would after a stop. With a run, m_exiting makes onFinished() emit it.
void PostingController::finishForExit(int ms)
{
    if (!m_active->isRunning()) {
        QMetaObject::invokeMethod(this, &PostingController::finishedForExit, Qt::QueuedConnection);
        return;
    }
    m_exiting = true;
    m_active->stopWhenAnswered(ms);
}

// The timer is stored only when the main job accepts it, and startCorrection() passes it on to
// each correction job.
bool PostingController::setPostingTimer(PostingTimer *timer)
{
    if (isRunning() || !m_job->setPostingTimer(timer))
        return false;
    m_timer = timer;
    return true;
}

void PostingController::setOpener(OpenAction::Opener opener)
{
    m_open = OpenAction(std::move(opener));
}

// A snapshot of the sender, subject, body and headers as the pages show them now.
PostInputs PostingController::inputs() const
{
    return PostInputs{m_pages.user.senderName(), m_pages.user.senderEmail(), m_pages.message.subject(),
                      m_pages.message.body(), m_pages.message.headers()};
}

// The checks run in order: a run going on, a hold, a pending correction (which takes a path of its
// own), missing inputs, a connection to remake, and then the Followup-To field.
void PostingController::post()
{
    if (isRunning())
        return; // Post is greyed while a run goes on: a second press would post out of turn
    if (m_held) {
        showMessage(window(), QMessageBox::Information, {},
                    tr("A withdrawal or check of a past run is under way; posting waits until it has ended."));
        return;
    }
    if (m_correction) {
        postCorrection();
        return;
    }
    // The number of groups queued is passed too, so an empty group list can be reported along with
    // empty fields.
    if (const QStringList missing = missingPostInputs(inputs(), m_job->queue().count()); !missing.isEmpty()) {
        showMessage(window(), QMessageBox::Information, {}, missingInformationText(missing), QMessageBox::Ok,
                    [this](QMessageBox::StandardButton) { emit pageWanted(PostMessagePage); });
        return;
    }
    // When reconnect() fails, nothing is armed and Post simply returns.
    if (!m_connection.loginAccepted() && m_connection.canReconnect()) {
        // The connection ended after a download: it is made again, and Post goes on once it stands.
        if (m_connection.reconnect()) {
            m_postWhenReady = true;
            m_pages.post.setRunNotice(
                tr("Connecting to %1 again for the run\u2026").arg(m_connection.connectedServer()));
        }
        return;
    }
    if (applyArticleOptions())
        confirmAndStart();
}

// The pages show the resumed article's text and Followup-To when there is one, otherwise the
// original's. The interval and the group size always come from the original run. The group list is
// every target's groups joined in order, duplicates included.
bool PostingController::correct(const TakeBackStart &start)
{
    if (isRunning())
        return false;
    const RunArticle &article = start.resumed ? start.resumed->article : start.original;
    const PostInputs &text = article.inputs;
    m_correction.reset(); // filling the pages below is not an edit of this correction
    // m_filling makes dropCorrectionFor() ignore any change signals raised while the pages are
    // being filled.
    m_filling = true;
    QStringList groupList;
    for (const EarlierArticle &target : start.takeBack.targets)
        groupList += target.groups;
    const int perArticle = start.original.groupsPerArticle;
    showArticle(text, start.original.intervalSeconds, perArticle > 1 ? perArticle : 0, article.followupTo, groupList);
    m_filling = false;
    // This holds the run id, the original subject, the number of articles to supersede, the total
    // number of target groups, and whether the correction was interrupted.
    m_correction = PendingCorrection{start.takeBack.runId, start.original.inputs.subject, start.takeBack.targets.size(),
                                     groupList.size(), bool(start.resumed)};
    showCorrection();
    return true;
}

QString PostingController::correctedRun() const
{
    return m_correction ? m_correction->runId : QString();
}

// Does nothing while a job runs, because onFinished() of a running correction still reads
// m_correction.
void PostingController::dropCorrection(const QString &reason)
{
    if (!m_correction || isRunning())
        return;
    m_correction.reset();
    showCorrection();
    if (!reason.isEmpty())
        showMessage(window(), QMessageBox::Information, {}, reason);
}

// When the correction is dropped, the message names the change and the run, and tells the user how
// to arm the correction again.
void PostingController::dropCorrectionFor(const QString &what)
{
    if (m_filling || !m_correction || isRunning())
        return;
    //: %1: what was changed ("The group list was changed"); %2: the id of the past run.
    dropCorrection(tr("%1, so the next Post no longer corrects the run %2: it posts a new run to the groups in the "
                      "list. Choose Correct… in Past Runs again to correct that run.")
                       .arg(what, m_correction->runId));
}

// Empty text hides the correction line and its button on the Post page. %n picks the plural from
// the number of articles.
void PostingController::showCorrection()
{
    if (!m_correction) {
        m_pages.post.setCorrectionText(QString());
        return;
    }
    const PendingCorrection &c = *m_correction;
    if (c.interrupted)
        m_pages.post.setCorrectionText(
            tr("Post finishes the interrupted correction of the run %1 (\u201c%2\u201d), with the text it began with.")
                .arg(c.runId, c.subject));
    else
        m_pages.post.setCorrectionText(tr("Post sends a replacement for each of the %n article(s) of the run %1 "
                                          "(\u201c%2\u201d), to the same %3 group(s).",
                                          nullptr, int(c.articles))
                                           .arg(c.runId, c.subject, QString::number(c.groups)));
}

// Returns an empty string when the session is ready and points at the run's host and port. For
// example, if the run went to port 119 and the window is connected to 563, the message asks the
// user to connect again.
QString PostingController::connectionProblem(const RunServer &server) const
{
    const NntpSession *session = m_connection.session();
    if (!session || session->state() != NntpSession::State::Ready)
        return tr("There is no connection: connect to the server on the News Server page first.");
    const ConnectionSettings &settings = session->settings();
    if (settings.host != server.host || settings.port != server.port)
        return tr("The run went to %1 (port %2), but the window is connected to %3 (port %4): connect to %1 on the "
                  "News Server page first.")
            .arg(server.host, QString::number(server.port), settings.host, QString::number(settings.port));
    return {};
}

// Deletes a correction job that exists but no longer runs, and points m_active back at the main
// job first so that it never points at a deleted job.
void PostingController::releaseCorrectionJob()
{
    // A stopped correction's job holds its journal until it is gone; the next start resumes that journal.
    if (!m_correctionJob || m_correctionJob->isRunning())
        return;
    if (m_active == m_correctionJob)
        m_active = m_job;
    delete std::exchange(m_correctionJob, nullptr);
}

// Every check happens here before the user is asked; startCorrection() repeats the checks because
// the answer comes later.
void PostingController::postCorrection()
{
    releaseCorrectionJob();
    PostInputs text = inputs();
    // The correction's own group count is used, not the main queue, because the replacements go to
    // the past run's groups.
    if (const QStringList missing = missingPostInputs(text, int(m_correction->groups)); !missing.isEmpty()) {
        showMessage(window(), QMessageBox::Information, {}, missingInformationText(missing), QMessageBox::Ok,
                    [this](QMessageBox::StandardButton) { emit pageWanted(PostMessagePage); });
        return;
    }
    const std::optional<QStringList> followupTo = checkedFollowupTo();
    if (!followupTo)
        return;
    // Reads the past run's journal from the folder and plans superseding it. An error here, such
    // as the run not being found, is shown and nothing is sent.
    const Result<TakeBackStart> start =
        TakeBackPlan::prepare(m_journalFolder, m_correction->runId, TakeBack::Kind::Supersede);
    if (!start) {
        showMessage(window(), QMessageBox::Information, {}, start.errorString());
        return;
    }
    if (const QString problem = connectionProblem(start->original.server); !problem.isEmpty()) {
        showMessage(window(), QMessageBox::Information, {}, problem);
        return;
    }
    qsizetype groups = 0;
    for (const EarlierArticle &target : start->takeBack.targets)
        groups += target.groups.size();
    QString question;
    if (start->resumed) {
        // What is left is the batches not yet sent plus those whose outcome is unknown. For
        // example, 3 left and 1 unknown ask about 4 replacements.
        const int left = int(start->left.size() + start->resumed->unknownBatches().size());
        question = tr("The correction of the run %1 was interrupted. Finish it: send the %n replacement(s) left, "
                      "with the text it began with?",
                      nullptr, left)
                       .arg(start->takeBack.runId);
    } else {
        question = tr("Replace the article in %1 group(s) with the corrected one? Each of the %n article(s) of the run "
                      "%2 is superseded by a new one.",
                      nullptr, int(start->takeBack.targets.size()))
                       .arg(QString::number(groups), start->takeBack.runId);
        // The warning is shown only for a first attempt whose original articles went without a
        // Cancel-Lock.
        if (!start->original.cancelLock)
            question = TakeBackPlan::noLockWarning() + u"\n\n"_s + question;
    }
    showMessage(window(), QMessageBox::Question, {}, question, QMessageBox::Yes | QMessageBox::No,
                [this, followupTo = *followupTo](QMessageBox::StandardButton answer) {
                    if (answer == QMessageBox::Yes)
                        startCorrection(followupTo);
                });
}

void PostingController::startCorrection(const QStringList &followupTo)
{
    // Asked again now: the answer may come after something else began, or the list changed.
    if (isRunning() || m_held || !m_correction)
        return;
    releaseCorrectionJob();
    const Result<TakeBackStart> start =
        TakeBackPlan::prepare(m_journalFolder, m_correction->runId, TakeBack::Kind::Supersede);
    if (!start) {
        showMessage(window(), QMessageBox::Information, {}, start.errorString());
        return;
    }
    // With no provider the keys come out empty, so the empty-secret test refuses the correction.
    const Result<CorrectionKeys> keys =
        m_correctionKeys ? m_correctionKeys() : Result<CorrectionKeys>(CorrectionKeys{});
    if (!keys || keys->secret.isEmpty()) {
        // Without the key the old articles would stay beside the new ones on most servers.
        showMessage(window(), QMessageBox::Warning, {},
                    tr("Nothing was sent: the replacements need the key of the earlier articles, and it cannot be "
                       "had: %1")
                        .arg(keys ? tr("there is no secret.") : keys.errorString()));
        return;
    }
    PostInputs text = inputs();
    QStringList followup = followupTo;
    bool lock = keys->lock;
    // A resumed correction ignores the current pages. The text, the Followup-To and the lock
    // choice all come from its journal.
    if (start->resumed) {
        // The rest of an interrupted correction goes as it began, whatever the pages say now.
        text = start->resumed->article.inputs;
        followup = start->resumed->article.followupTo;
        lock = start->resumed->article.cancelLock;
    }
    // The queue is built from the takeback plan rather than the group list, and the job writes to
    // the same report as the main job.
    m_correctionJob = new PostingJob(m_connection.session(), TakeBackSetup::queue(*start), reportPath(), this);
    m_correctionJob->setJournalFolder(m_journalFolder);
    // Copies the settings given to the main job; any setting never given is left at the new job's
    // own default.
    if (m_timer)
        m_correctionJob->setPostingTimer(m_timer);
    if (m_reconnectWaits)
        m_correctionJob->setReconnectWaits(*m_reconnectWaits);
    if (m_messageIdDomain)
        m_correctionJob->setMessageIdDomainSource(m_messageIdDomain);
    // Unlike the main job, this job gets a fixed copy of the text, so editing the pages during the
    // run does not change the replacements.
    m_correctionJob->setInputsSource([text] { return text; });
    m_correctionJob->setIntervalSource([this] { return m_pages.post.intervalSeconds(); });
    TakeBackSetup::configure(*m_correctionJob, *start, text, followup, keys->secret, lock);
    wire(m_correctionJob);
    m_active = m_correctionJob;
    m_groupsAtStart = m_correctionJob->queue().count();
    // The group size is raised to at least 1 for the progress estimate, so a stored 0 counts as
    // one group per article.
    m_progress.start(m_groupsAtStart, std::max(1, start->original.groupsPerArticle));
    emit pageWanted(NewsGroupsPage);
    emit runStarting();
    m_correctionJob->start();
}

// Separate posting counts as 1 group per article, whatever the spin box holds.
int PostingController::groupsPerArticle() const
{
    return m_pages.post.postingMode() == PostingMode::Crosspost ? m_pages.post.groupsPerArticle() : 1;
}

// On a parse error, the message's button opens the message page and the caller is told to stop.
std::optional<QStringList> PostingController::checkedFollowupTo()
{
    const Result<QStringList> followupTo = ArticleComposer::groupList(m_pages.message.followupTo());
    if (!followupTo) {
        showMessage(window(), QMessageBox::Information, {},
                    tr("The Followup-To field cannot be used: %1").arg(followupTo.problem().message), QMessageBox::Ok,
                    [this](QMessageBox::StandardButton) { emit pageWanted(MessagePageIndex); });
        return std::nullopt;
    }
    return *followupTo;
}

// Used by both Post and Preview, so a preview shows the same Followup-To and group size a run
// would use.
bool PostingController::applyArticleOptions()
{
    const std::optional<QStringList> followupTo = checkedFollowupTo();
    if (!followupTo)
        return false;
    m_job->run()->setFollowupTo(*followupTo);
    m_job->run()->setGroupsPerArticle(groupsPerArticle());
    // The Cancel-Lock source is replaced only when no run is going on, so a running run keeps the
    // source it started with.
    if (m_cancelLocks && !m_job->isRunning()) {
        // Without the secret the run still goes, without locks, and the page says so.
        Result<PostingRun::CancelLockSource> locks = m_cancelLocks();
        // A failed provider leaves an empty source and a notice on the page.
        m_job->run()->setCancelLockSource(locks.value_or(PostingRun::CancelLockSource()));
        if (!locks)
            m_pages.post.setRunNotice(tr("The articles go without a Cancel-Lock: %1").arg(locks.errorString()));
    }
    return true;
}

// A score over the limit always asks. Otherwise the run question is asked only when m_askBeforeRun
// is set, and a large body adds its own text in front of either.
void PostingController::confirmAndStart()
{
    const qsizetype groups = m_job->queue().count();
    const int perArticle = groupsPerArticle();
    const double score = breidbartIndex(m_pages.post.postingMode(), perArticle, groups);
    QString question;
    // The score is compared as it is shown, so the question never contradicts the page.
    if (RunTexts::scoreText(score).toDouble() > SpamScoreLimit) {
        question = RunTexts::scoreQuestion(score);
    } else if (m_askBeforeRun) {
        // The article count is the rounded-up quotient. For example, 23 groups at 5 per article
        // give (23+4)/5 = 5 articles.
        question = RunTexts::runQuestion(groups, (groups + perArticle - 1) / perArticle, m_pages.post.intervalSeconds(),
                                         m_pages.post.postingMode() == PostingMode::Crosspost);
    }
    // A body larger than servers commonly take is asked about first, with any other question.
    if (const qint64 bodyBytes = m_pages.message.body().toUtf8().size(); bodyBytes > LargeBodyBytes)
        question = largeBodyText(bodyBytes) + u' ' + (question.isEmpty() ? tr("Post it anyway?") : question);
    if (question.isEmpty()) {
        startRun();
        return;
    }
    showMessage(window(), QMessageBox::Question, {}, question, QMessageBox::Yes | QMessageBox::No,
                [this](QMessageBox::StandardButton answer) {
                    // Checked again because the answer arrives later, when another run may already
                    // have begun.
                    if (answer == QMessageBox::Yes && !isRunning())
                        startRun();
                });
}

void PostingController::startRun()
{
    // Setup runs only when the main job is idle, with the resumed state if resume() left one. A
    // failure is shown and nothing starts.
    if (m_runSetup && !m_job->isRunning()) {
        const Result<void> ready = m_runSetup(*m_job, m_resumed ? &*m_resumed : nullptr);
        if (!ready) {
            showMessage(window(), QMessageBox::Information, {}, ready.errorString());
            return;
        }
        m_resumed.reset();
    }
    emit pageWanted(NewsGroupsPage);
    // The active job, the starting count and the progress are set up before start(), so the first
    // stepTaken finds them ready.
    if (!isRunning()) {
        m_active = m_job;
        m_groupsAtStart = m_job->queue().count();
        m_progress.start(m_groupsAtStart, groupsPerArticle());
        emit runStarting();
    }
    m_job->start();
}

QWidget *PostingController::window() const
{
    return m_pages.post.window();
}

void PostingController::setAskBeforeRun(bool ask)
{
    m_askBeforeRun = ask;
}

void PostingController::setCancelLockProvider(CancelLockProvider provider)
{
    m_cancelLocks = std::move(provider);
}

// The options are applied first so the preview matches what Post would send. The dialog is
// window-modal and deletes itself when closed.
void PostingController::preview()
{
    if (!applyArticleOptions())
        return;
    const Result<QByteArray> article = m_job->run()->preview();
    if (!article) {
        showMessage(window(), QMessageBox::Information, {},
                    tr("There is no article to show: %1").arg(article.problem().message));
        return;
    }
    auto *dialog = new PreviewDialog(*article, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// The progress text changes to show the stop at once, while the job gets up to StopWaitMs to hear
// the answer for the article under way.
void PostingController::stop()
{
    // A second Stop (from the other page, or a second press) changes nothing: the wait is already set.
    if (!m_active->isRunning() || m_progress.isStopping())
        return;
    m_progress.stopRequested();
    emit stopping();
    showRunProgress();
    m_active->stopWhenAnswered(StopWaitMs);
}

// Empty whenever the active job is idle, which hides the line on the Post page.
QString PostingController::runProgressText() const
{
    return m_active->isRunning() ? m_progress.text(m_clock.elapsed()) : QString();
}

void PostingController::showRunProgress()
{
    emit runProgressChanged(runProgressText());
}

void PostingController::setNotifier(DesktopNotification::Notifier notifier)
{
    m_notify = std::move(notifier);
}

// The desktop notice is sent only when a notifier is set and the window is not the active one. For
// example, 40 at the start with 5 left reads 35 of 40 done and 5 left.
void PostingController::notifyEnd(PostingJob::Outcome outcome)
{
    if (!m_notify || window()->isActiveWindow())
        return;
    const qsizetype left = m_active->queue().count();
    const qsizetype done = std::max<qsizetype>(0, m_groupsAtStart - left);
    const QString body = outcome == PostingJob::Outcome::Completed
                             ? tr("The posting run is complete: %1 of %2 groups done.").arg(done).arg(m_groupsAtStart)
                             : tr("The posting run has ended: %1 of %2 groups done, %3 left in the list.")
                                   .arg(done)
                                   .arg(m_groupsAtStart)
                                   .arg(left);
    m_notify(tr("Posting run ended"), body);
}

void PostingController::showRunOptions()
{
    updateScore();
    updateFollowupHint();
}

// The score depends on the mode, the group size and the number of groups now in the list.
void PostingController::updateScore()
{
    const double score = breidbartIndex(m_pages.post.postingMode(), groupsPerArticle(), m_job->queue().count());
    m_pages.post.setSpamScoreText(RunTexts::scoreLine(score));
}

void PostingController::updateFollowupHint()
{
    // The hint shows only when more than 3 groups share an article and Followup-To is empty, so
    // separate posting never shows it.
    const bool wide = groupsPerArticle() > 3 && m_pages.message.followupTo().trimmed().isEmpty();
    m_pages.message.setFollowupHint(wide ? RunTexts::followupHint() : QString());
}

void PostingController::openReport()
{
    if (const Result<void> opened = openReportFile(m_open, reportPath()); !opened)
        showMessage(window(), QMessageBox::Information, {}, opened.errorString());
}

// The wait cursor is set on the whole window while the job reports it is busy.
void PostingController::onBusyChanged(bool busy)
{
    if (busy)
        window()->setCursor(Qt::WaitCursor);
    else
        window()->unsetCursor();
}

// The correction state is settled first, so that showCorrection() reflects it before any message
// box appears.
void PostingController::onFinished(PostingJob::Outcome outcome)
{
    if (m_active == m_correctionJob && m_correction) {
        // Done: the next Post is a new run again. Cut short: Post finishes it (its journal says what is left).
        if (outcome == PostingJob::Outcome::Completed) {
            m_correction.reset();
        } else {
            m_correction->interrupted = true;
        }
        showCorrection();
    }
    // Only a completed main-job run releases the resume lock; a stopped or lost run keeps it.
    if (outcome == PostingJob::Outcome::Completed && m_active == m_job)
        m_resumeLock.reset(); // the resumed run is over: nothing of it is left to resume
    notifyEnd(outcome);
    if (outcome == PostingJob::Outcome::Completed) {
        showMessage(window(), QMessageBox::Information, {}, RunTexts::completedQuestion(),
                    QMessageBox::Ok | QMessageBox::Cancel, [this](QMessageBox::StandardButton answer) {
                        if (answer == QMessageBox::Ok)
                            openReport();
                    });
    } else if (outcome == PostingJob::Outcome::ConnectionLost) {
        // sent uses the same clamped difference as exitQuestion().
        const qsizetype left = m_active->queue().count();
        const qsizetype sent = std::max<qsizetype>(0, m_groupsAtStart - left);
        showMessage(window(), QMessageBox::Information, {}, RunTexts::lossText(sent, m_groupsAtStart, left));
    }
    m_pages.post.setRunNotice(QString());
    // deleteLater is used because this handler runs inside the job's own finished signal; the job
    // is deleted once control returns to the event loop.
    if (m_active == m_correctionJob) {
        // The correction's journal is let go at once, so that Post or Correct… can resume what is left.
        m_active = m_job;
        std::exchange(m_correctionJob, nullptr)->deleteLater();
    }
    // The flag is cleared before the signal, so a later run's end does not emit it again.
    if (m_exiting) {
        m_exiting = false;
        emit finishedForExit();
    }
}

// The report path and the error go into the message, so the user sees which file could not be
// written.
void PostingController::onRecordWriteFailed(const QString &error)
{
    // The run goes on: only the record is lost. Said once per run.
    showMessage(window(), QMessageBox::Information, {}, RunTexts::reportFailedText(reportPath(), error));
}

} // namespace Quorvane
