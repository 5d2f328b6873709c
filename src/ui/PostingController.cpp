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
#include "posting/ReconnectPolicy.h"
#include "posting/RunRecovery.h"
#include "posting/RunState.h"
#include "posting/SessionArticleSender.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

constexpr int NewsGroupsPage = 2;
constexpr int MessagePageIndex = 4;
constexpr int PostMessagePage = 5;
// Past this score on the Breidbart Index, articles are commonly cancelled.
constexpr double ScoreLimit = 20.0;
// The most Stop waits for the verdict on the article under way.
constexpr int StopWaitMs = 30000;

} // namespace

PostingController::PostingController(Pages pages, ConnectionController &connection, GroupListModel *groups,
                                     const QString &reportPath, QObject *parent)
    : QObject(parent)
    , m_pages(pages)
    , m_connection(connection)
    , m_report(reportPath)
    , m_sender(new SessionArticleSender(connection.session(), this))
    , m_groupModel(groups)
    , m_queue(std::make_unique<GroupListQueue>(groups))
    , m_ownTimer(new QtPostingTimer(this))
{
    m_ownTimer->setObjectName(u"Timer3"_s);
    buildRun(m_ownTimer);
    setReconnectWaits(ReconnectPolicy::defaultWaits());
    connect(&m_pages.post, &PostPage::postRequested, this, &PostingController::post);
    connect(&m_pages.post, &PostPage::previewRequested, this, &PostingController::preview);
    connect(&m_pages.post, &PostPage::stopRequested, this, &PostingController::stop);
    connect(&m_pages.post, &PostPage::postingModeChanged, this, &PostingController::showRunOptions);
    connect(&m_pages.message, &MessagePage::followupToEdited, this, &PostingController::updateFollowupHint);
    connect(this, &PostingController::runningChanged, &m_pages.post, &PostPage::setRunning);
    connect(groups, &QAbstractItemModel::modelReset, this, &PostingController::updateScore);
    connect(groups, &QAbstractItemModel::rowsInserted, this, &PostingController::updateScore);
    connect(groups, &QAbstractItemModel::rowsRemoved, this, &PostingController::updateScore);
    updateScore();
    connect(&m_connection, &ConnectionController::connectionLost, this, &PostingController::onConnectionLost);
    // The user's Disconnect ends the run (the groups not posted stay in the list); a connection the
    // server lost is made again by the run itself, so the reset that follows such a loss leaves it.
    connect(&m_connection, &ConnectionController::connectionReset, this, [this] {
        if (m_run->isRunning() && (m_run->isReconnecting() || m_lossPending))
            return;
        m_runActive = false;
        m_run->stop();
        m_pages.post.setRunNotice(QString());
        window()->unsetCursor();
    });
    if (NntpSession *session = m_connection.session()) {
        connect(session, &NntpSession::ready, this, [this] {
            m_lossPending = false;
            m_pages.post.setRunNotice(QString());
        });
    }
}

PostingController::~PostingController()
{
    delete m_run; // before the queue it works on
}

void PostingController::buildRun(PostingTimer *timer)
{
    delete m_run;
    m_run = new PostingRun(m_sender, m_queue.get(), timer, &m_report, this);
    m_run->setInputsSource([this] { return inputs(); });
    m_run->setIntervalSource([this] { return m_pages.post.intervalSeconds(); });
    m_run->setJournalFolder(m_journalFolder);
    m_run->setReconnectPolicy(m_reconnect);
    connect(m_run, &PostingRun::progressText, &m_pages.groups, &GroupsPage::setCountText);
    connect(m_run, &PostingRun::completed, this, [this] {
        m_runActive = false;
        emit runningChanged(false);
    });
    connect(m_run, &PostingRun::stopped, this, [this] {
        // A run that stops because the connection died is still said to be lost when the
        // connection's end is reported a moment later.
        const NntpSession *session = m_connection.session();
        if (session && session->state() != NntpSession::State::Closed)
            m_runActive = false;
        emit runningChanged(false);
    });
    connect(m_run, &PostingRun::busyChanged, this, &PostingController::onBusyChanged);
    connect(m_run, &PostingRun::completed, this, &PostingController::onCompleted);
    connect(m_run, &PostingRun::recordWriteFailed, this, &PostingController::onRecordWriteFailed);
    connect(m_run, &PostingRun::journalFailed, this, [this](const QString &message) {
        m_runActive = false;
        showMessage(window(), QMessageBox::Warning, {}, message);
    });
    connect(m_run, &PostingRun::verdictUnresolved, this,
            [this](const QString &group, const QByteArray &messageId, const QByteArray &replyLine) {
                showMessage(window(), QMessageBox::Warning, {},
                            u"Whether %1 got the article %2 could not be found out: the server answered \"%3\". "
                            u"Check the group in a newsreader before you post to it again."_s.arg(
                                group, QString::fromLatin1(messageId), serverText(replyLine)));
            });
    for (auto ended : {&PostingRun::completed, &PostingRun::stopped}) {
        connect(m_run, ended, this, [this] {
            m_pages.post.setRunNotice(QString());
            if (m_exiting) {
                m_exiting = false;
                emit finishedForExit();
            }
        });
    }
}

void PostingController::setJournalFolder(const QString &folder)
{
    m_journalFolder = folder;
    m_run->setJournalFolder(folder);
}

void PostingController::setReconnectWaits(const QList<int> &waitSeconds)
{
    ReconnectPolicy *old = m_reconnect;
    m_reconnect = new ReconnectPolicy(new QtPostingTimer(this), waitSeconds, this);
    connect(m_reconnect, &ReconnectPolicy::reconnecting, this,
            [this](int attempt, int) { m_pages.post.setRunNotice(u"Reconnecting\u2026 (attempt %1)"_s.arg(attempt)); });
    connect(m_reconnect, &ReconnectPolicy::gaveUp, this, &PostingController::onGaveUp);
    m_run->setReconnectPolicy(m_reconnect);
    delete old;
}

bool PostingController::resume(const RunState &state)
{
    if (!m_run->adopt(state))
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
    if (const Result<void> done = RunRecovery::abandon(state, m_report); !done)
        showMessage(window(), QMessageBox::Warning, {}, done.errorString());
}

void PostingController::finishForExit(int ms)
{
    if (!m_run->isRunning()) {
        QMetaObject::invokeMethod(this, &PostingController::finishedForExit, Qt::QueuedConnection);
        return;
    }
    m_exiting = true;
    m_runActive = false;
    m_run->stopWhenAnswered(ms);
}

bool PostingController::setPostingTimer(PostingTimer *timer)
{
    if (m_run->isRunning())
        return false;
    m_ownTimer->stop();
    buildRun(timer ? timer : m_ownTimer);
    return true;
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
    if (const QStringList missing = missingPostInputs(inputs(), m_queue->count()); !missing.isEmpty()) {
        showMessage(window(), QMessageBox::Information, {}, missingInformationText(missing), QMessageBox::Ok,
                    [this](QMessageBox::StandardButton) { emit pageWanted(PostMessagePage); });
        return;
    }
    if (m_run->isRunning()) {
        startRun(); // one extra step of the run under way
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
                    u"The Followup-To field cannot be used: %1"_s.arg(followupTo.problem().message), QMessageBox::Ok,
                    [this](QMessageBox::StandardButton) { emit pageWanted(MessagePageIndex); });
        return false;
    }
    m_run->setFollowupTo(*followupTo);
    m_run->setGroupsPerArticle(groupsPerArticle());
    return true;
}

void PostingController::confirmAndStart()
{
    const qsizetype groups = m_queue->count();
    const int perArticle = groupsPerArticle();
    const QString score = scoreText(breidbartIndex(m_pages.post.postingMode(), perArticle, groups));
    QString question;
    // The score is compared as it is shown, so the question never contradicts the page.
    if (score.toDouble() > ScoreLimit) {
        question =
            u"This run scores %1 on the usual spam measure (over 20 is commonly cancelled). Post anyway?"_s.arg(score);
    } else if (m_askBeforeRun) {
        const QString seconds = QString::number(m_pages.post.intervalSeconds());
        question = m_pages.post.postingMode() == PostingMode::Crosspost
                       ? u"Post to %1 groups in %2 articles every %3 seconds?"_s.arg(
                             QString::number(groups), QString::number((groups + perArticle - 1) / perArticle), seconds)
                       : u"Post to %1 groups every %2 seconds?"_s.arg(QString::number(groups), seconds);
    }
    // A body larger than servers commonly take is asked about first, with any other question.
    if (const qint64 bodyBytes = m_pages.message.body().toUtf8().size(); bodyBytes > LargeBodyBytes)
        question = largeBodyText(bodyBytes) + u' ' + (question.isEmpty() ? u"Post it anyway?"_s : question);
    if (question.isEmpty()) {
        startRun();
        return;
    }
    showMessage(window(), QMessageBox::Question, {}, question, QMessageBox::Yes | QMessageBox::No,
                [this](QMessageBox::StandardButton answer) {
                    if (answer == QMessageBox::Yes && !m_run->isRunning())
                        startRun();
                });
}

void PostingController::startRun()
{
    emit pageWanted(NewsGroupsPage);
    if (!m_run->isRunning())
        m_groupsAtStart = m_queue->count();
    m_run->start();
    m_runActive = m_run->isRunning();
    if (m_run->isRunning())
        emit runningChanged(true);
}

QWidget *PostingController::window() const
{
    return m_pages.post.window();
}

void PostingController::setAskBeforeRun(bool ask)
{
    m_askBeforeRun = ask;
}

void PostingController::preview()
{
    if (!applyArticleOptions())
        return;
    const Result<QByteArray> article = m_run->preview();
    if (!article) {
        showMessage(window(), QMessageBox::Information, {},
                    u"There is no article to show: %1"_s.arg(article.problem().message));
        return;
    }
    auto *dialog = new PreviewDialog(*article, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void PostingController::stop()
{
    if (!m_run->isRunning())
        return;
    m_runActive = false;
    m_run->stopWhenAnswered(StopWaitMs);
}

QString PostingController::scoreText(double score)
{
    return QString::number(std::round(score * 10) / 10, 'f', 1);
}

void PostingController::showRunOptions()
{
    updateScore();
    updateFollowupHint();
}

void PostingController::updateScore()
{
    const double score = breidbartIndex(m_pages.post.postingMode(), groupsPerArticle(), m_queue->count());
    m_pages.post.setSpamScoreText(u"Spam score of this run: %1 (\u2264 20 recommended)"_s.arg(scoreText(score)));
}

void PostingController::updateFollowupHint()
{
    const bool wide = groupsPerArticle() > 3 && m_pages.message.followupTo().trimmed().isEmpty();
    m_pages.message.setFollowupHint(
        wide ? u"Crossposting to more than 3 groups without a Followup-To sends every reply to all of them: "
               u"name one group here."_s
             : QString());
}

void PostingController::openReport()
{
    if (const Result<void> opened = openReportFile(m_open, m_report.path()); !opened)
        showMessage(window(), QMessageBox::Information, {}, opened.errorString());
}

void PostingController::onBusyChanged(bool busy)
{
    if (busy)
        window()->setCursor(Qt::WaitCursor);
    else
        window()->unsetCursor();
}

void PostingController::onCompleted()
{
    showMessage(window(), QMessageBox::Information, {}, u"(Operation Complete, Review Report ? )"_s,
                QMessageBox::Ok | QMessageBox::Cancel, [this](QMessageBox::StandardButton answer) {
                    if (answer == QMessageBox::Ok)
                        openReport();
                });
}

void PostingController::onConnectionLost()
{
    // The run connects again by itself; the loss is said only when it gives up.
    if (m_runActive && m_run->isRunning())
        m_lossPending = true;
}

void PostingController::onGaveUp(const QString &)
{
    m_lossPending = false;
    m_pages.post.setRunNotice(QString());
    tellLoss();
}

void PostingController::tellLoss()
{
    if (!m_runActive)
        return;
    m_runActive = false;
    const qsizetype left = m_queue->count();
    const qsizetype sent = std::max<qsizetype>(0, m_groupsAtStart - left);
    showMessage(window(), QMessageBox::Information, {},
                u"The connection was lost after %1 of %2 groups; %3 were not posted."_s.arg(sent)
                    .arg(m_groupsAtStart)
                    .arg(left));
}

void PostingController::onRecordWriteFailed(const QString &error)
{
    // The run goes on: only the record is lost. Said once per run.
    showMessage(window(), QMessageBox::Information, {},
                u"The report file could not be written: %1\n%2\nThe posting goes on; its records are lost."_s.arg(
                    m_report.path(), error));
}

} // namespace Quorvane
