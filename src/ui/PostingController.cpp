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
#include "posting/RunRecovery.h"
#include "posting/RunState.h"
#include "program/RunTexts.h"

#include <QTimer>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

constexpr int NewsGroupsPage = 2;
constexpr int MessagePageIndex = 4;
constexpr int PostMessagePage = 5;
// The most Stop waits for the verdict on the article under way.
constexpr int StopWaitMs = 30000;

} // namespace

PostingController::PostingController(Pages pages, ConnectionController &connection, GroupListModel *groups,
                                     const QString &reportPath, QObject *parent)
    : QObject(parent)
    , m_pages(pages)
    , m_connection(connection)
    , m_groupModel(groups)
    , m_job(new PostingJob(connection.session(), std::make_unique<GroupListQueue>(groups), reportPath, this))
    , m_progressTick(new QTimer(this))
{
    m_clock.start();
    // Only the countdown on screen ticks; the run itself is never asked how it goes.
    m_progressTick->setInterval(1000);
    connect(m_progressTick, &QTimer::timeout, this, &PostingController::showRunProgress);
    connect(m_job, &PostingJob::stepTaken, this, [this](qsizetype left, int nextStepMs) {
        m_progress.stepTaken(left, nextStepMs, m_clock.elapsed());
        showRunProgress();
    });
    connect(m_job, &PostingJob::runningChanged, this, [this](bool running) {
        if (running) {
            m_progressTick->start();
        } else {
            m_progressTick->stop();
            m_progress.end();
        }
        showRunProgress();
    });
    connect(this, &PostingController::runProgressChanged, &m_pages.post, &PostPage::setRunProgress);
    connect(this, &PostingController::stopping, &m_pages.post, &PostPage::setStopping);
    m_job->ownTimer()->setObjectName(u"Timer3"_s);
    m_job->setInputsSource([this] { return inputs(); });
    m_job->setIntervalSource([this] { return m_pages.post.intervalSeconds(); });
    connect(m_job, &PostingJob::progressText, &m_pages.groups, &GroupsPage::setCountText);
    connect(m_job, &PostingJob::busyChanged, this, &PostingController::onBusyChanged);
    connect(m_job, &PostingJob::runningChanged, this, &PostingController::runningChanged);
    connect(m_job, &PostingJob::reportWriteFailed, this, &PostingController::onRecordWriteFailed);
    connect(m_job, &PostingJob::journalFailed, this,
            [this](const QString &message) { showMessage(window(), QMessageBox::Warning, {}, message); });
    connect(m_job, &PostingJob::unresolved, this,
            [this](const QString &text) { showMessage(window(), QMessageBox::Warning, {}, text); });
    connect(m_job, &PostingJob::reconnecting, this,
            [this](int attempt, int) { m_pages.post.setRunNotice(RunTexts::reconnectingText(attempt)); });
    connect(m_job, &PostingJob::finished, this, &PostingController::onFinished);
    connect(m_job, &PostingJob::messageIdRefused, this, [this](const QStringList &groups, const QByteArray &line) {
        showMessage(window(), QMessageBox::Warning, {}, RunTexts::messageIdRefusedText(groups, line));
    });
    connect(this, &PostingController::runningChanged, &m_pages.post, &PostPage::setRunning);
    connect(&m_pages.post, &PostPage::postRequested, this, &PostingController::post);
    connect(&m_pages.post, &PostPage::previewRequested, this, &PostingController::preview);
    connect(&m_pages.post, &PostPage::stopRequested, this, &PostingController::stop);
    connect(&m_pages.post, &PostPage::postingModeChanged, this, &PostingController::showRunOptions);
    connect(&m_pages.message, &MessagePage::followupToEdited, this, &PostingController::updateFollowupHint);
    connect(groups, &QAbstractItemModel::modelReset, this, &PostingController::updateScore);
    connect(groups, &QAbstractItemModel::rowsInserted, this, &PostingController::updateScore);
    connect(groups, &QAbstractItemModel::rowsRemoved, this, &PostingController::updateScore);
    updateScore();
    // The user's Disconnect ends the run (the groups not posted stay in the list). A connection the
    // server lost is made again by the run itself: the reset that follows such a loss finds the
    // session closed already (or the run reconnecting) and leaves the run alone.
    connect(&m_connection, &ConnectionController::connectionReset, this, [this] {
        const NntpSession *session = m_connection.session();
        const bool lost = session && session->state() == NntpSession::State::Closed;
        if (m_job->isRunning() && (m_job->isReconnecting() || lost))
            return;
        m_postWhenReady = false;
        m_job->stop();
        m_pages.post.setRunNotice(QString());
        window()->unsetCursor();
    });
    if (NntpSession *session = m_connection.session())
        connect(session, &NntpSession::ready, this, [this] {
            m_pages.post.setRunNotice(QString());
            if (std::exchange(m_postWhenReady, false))
                post();
        });
}

PostingController::~PostingController() = default;

PostingRun *PostingController::run() const
{
    return m_job->run();
}

QString PostingController::reportPath() const
{
    return m_job->report().path();
}

void PostingController::setJournalFolder(const QString &folder)
{
    m_job->setJournalFolder(folder);
}

void PostingController::setReconnectWaits(const QList<int> &waitSeconds)
{
    m_job->setReconnectWaits(waitSeconds);
}

bool PostingController::resume(const RunState &state)
{
    if (!m_job->adopt(state))
        return false;
    const PostInputs &article = state.article.inputs;
    m_pages.user.setSender(article.senderName, article.senderAddress);
    m_pages.message.setMessage(article.subject, article.body);
    m_pages.post.setIntervalSeconds(state.article.intervalSeconds);
    const int perArticle = state.article.groupsPerArticle;
    if (perArticle > 1)
        m_pages.post.setPostingMode(PostingMode::Crosspost, perArticle);
    else
        m_pages.post.setPostingMode(PostingMode::Separately, m_pages.post.groupsPerArticle());
    m_pages.message.setFollowupTo(batchName(state.article.followupTo));
    showRunOptions();
    GroupNames groups;
    for (const QString &group : state.groupsLeft())
        groups.append(group.toUtf8());
    m_groupModel->replaceAll(std::move(groups));
    m_pages.groups.setCountText(groupsCountLabel(m_groupModel->count()));
    return true;
}

void PostingController::abandon(const RunState &state)
{
    if (const Result<void> done = RunRecovery::abandon(state, m_job->report()); !done)
        showMessage(window(), QMessageBox::Warning, {}, done.errorString());
}

QString PostingController::exitQuestion() const
{
    // Groups the run has taken from the list (posted, refused, or sent and awaiting the answer).
    const qsizetype done = std::max<qsizetype>(0, m_groupsAtStart - m_job->queue().count());
    return RunTexts::exitQuestion(done, m_groupsAtStart);
}

void PostingController::finishForExit(int ms)
{
    if (!m_job->isRunning()) {
        QMetaObject::invokeMethod(this, &PostingController::finishedForExit, Qt::QueuedConnection);
        return;
    }
    m_exiting = true;
    m_job->stopWhenAnswered(ms);
}

bool PostingController::setPostingTimer(PostingTimer *timer)
{
    return m_job->setPostingTimer(timer);
}

void PostingController::setOpener(OpenAction::Opener opener)
{
    m_open = OpenAction(std::move(opener));
}

PostInputs PostingController::inputs() const
{
    return PostInputs{m_pages.user.senderName(), m_pages.user.senderEmail(), m_pages.message.subject(),
                      m_pages.message.body()};
}

void PostingController::post()
{
    if (m_job->isRunning())
        return; // Post is greyed while a run goes on: a second press would post out of turn
    if (m_held) {
        showMessage(window(), QMessageBox::Information, {},
                    tr("A withdrawal or check of a past run is under way; posting waits until it has ended."));
        return;
    }
    if (const QStringList missing = missingPostInputs(inputs(), m_job->queue().count()); !missing.isEmpty()) {
        showMessage(window(), QMessageBox::Information, {}, missingInformationText(missing), QMessageBox::Ok,
                    [this](QMessageBox::StandardButton) { emit pageWanted(PostMessagePage); });
        return;
    }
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

int PostingController::groupsPerArticle() const
{
    return m_pages.post.postingMode() == PostingMode::Crosspost ? m_pages.post.groupsPerArticle() : 1;
}

bool PostingController::applyArticleOptions()
{
    const Result<QStringList> followupTo = ArticleComposer::groupList(m_pages.message.followupTo());
    if (!followupTo) {
        showMessage(window(), QMessageBox::Information, {},
                    tr("The Followup-To field cannot be used: %1").arg(followupTo.problem().message), QMessageBox::Ok,
                    [this](QMessageBox::StandardButton) { emit pageWanted(MessagePageIndex); });
        return false;
    }
    m_job->run()->setFollowupTo(*followupTo);
    m_job->run()->setGroupsPerArticle(groupsPerArticle());
    if (m_cancelLocks && !m_job->isRunning()) {
        // Without the secret the run still goes, without locks, and the page says so.
        Result<PostingRun::CancelLockSource> locks = m_cancelLocks();
        m_job->run()->setCancelLockSource(locks.value_or(PostingRun::CancelLockSource()));
        if (!locks)
            m_pages.post.setRunNotice(tr("The articles go without a Cancel-Lock: %1").arg(locks.errorString()));
    }
    return true;
}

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
                    if (answer == QMessageBox::Yes && !m_job->isRunning())
                        startRun();
                });
}

void PostingController::startRun()
{
    emit pageWanted(NewsGroupsPage);
    if (!m_job->isRunning()) {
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

void PostingController::stop()
{
    // A second Stop (from the other page, or a second press) changes nothing: the wait is already set.
    if (!m_job->isRunning() || m_progress.isStopping())
        return;
    m_progress.stopRequested();
    emit stopping();
    showRunProgress();
    m_job->stopWhenAnswered(StopWaitMs);
}

QString PostingController::runProgressText() const
{
    return m_job->isRunning() ? m_progress.text(m_clock.elapsed()) : QString();
}

void PostingController::showRunProgress()
{
    emit runProgressChanged(runProgressText());
}

void PostingController::setNotifier(DesktopNotification::Notifier notifier)
{
    m_notify = std::move(notifier);
}

void PostingController::notifyEnd(PostingJob::Outcome outcome)
{
    if (!m_notify || window()->isActiveWindow())
        return;
    const qsizetype left = m_job->queue().count();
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

void PostingController::updateScore()
{
    const double score = breidbartIndex(m_pages.post.postingMode(), groupsPerArticle(), m_job->queue().count());
    m_pages.post.setSpamScoreText(RunTexts::scoreLine(score));
}

void PostingController::updateFollowupHint()
{
    const bool wide = groupsPerArticle() > 3 && m_pages.message.followupTo().trimmed().isEmpty();
    m_pages.message.setFollowupHint(wide ? RunTexts::followupHint() : QString());
}

void PostingController::openReport()
{
    if (const Result<void> opened = openReportFile(m_open, m_job->report().path()); !opened)
        showMessage(window(), QMessageBox::Information, {}, opened.errorString());
}

void PostingController::onBusyChanged(bool busy)
{
    if (busy)
        window()->setCursor(Qt::WaitCursor);
    else
        window()->unsetCursor();
}

void PostingController::onFinished(PostingJob::Outcome outcome)
{
    notifyEnd(outcome);
    if (outcome == PostingJob::Outcome::Completed) {
        showMessage(window(), QMessageBox::Information, {}, RunTexts::completedQuestion(),
                    QMessageBox::Ok | QMessageBox::Cancel, [this](QMessageBox::StandardButton answer) {
                        if (answer == QMessageBox::Ok)
                            openReport();
                    });
    } else if (outcome == PostingJob::Outcome::ConnectionLost) {
        const qsizetype left = m_job->queue().count();
        const qsizetype sent = std::max<qsizetype>(0, m_groupsAtStart - left);
        showMessage(window(), QMessageBox::Information, {}, RunTexts::lossText(sent, m_groupsAtStart, left));
    }
    m_pages.post.setRunNotice(QString());
    if (m_exiting) {
        m_exiting = false;
        emit finishedForExit();
    }
}

void PostingController::onRecordWriteFailed(const QString &error)
{
    // The run goes on: only the record is lost. Said once per run.
    showMessage(window(), QMessageBox::Information, {}, RunTexts::reportFailedText(m_job->report().path(), error));
}

} // namespace Quorvane
