#pragma once

#include "platform/DesktopNotification.h"
#include "platform/OpenAction.h"
#include "posting/PostInputs.h"
#include "posting/PostingRun.h"
#include "posting/RunJournal.h"
#include "posting/RunState.h"
#include "posting/TakeBackPlan.h"
#include "program/PostingJob.h"
#include "program/RunProgressTracker.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QWidget;

namespace Quorvane {

class ConnectionController;
class GroupListModel;
class GroupsPage;
class MessagePage;
class PostPage;
class UserPage;
class PostingRun;
class PostingTimer;

/**
 * @short The posting run on screen: the Post button, the progress label, the busy pointer, the
 * completion question and the report.
 *
 * Reads the sender from the user page, subject and body from the message page and the interval from
 * the post page. Post checks the inputs (a notice and the page "Post Message" when something is
 * missing), asks for the page "News Groups" and starts the PostingJob over the group list and the
 * connection's session; the run reads the slider at every step. The count label follows the run's progress,
 * the window shows the wait pointer while the run is busy, and the last verdict brings the question
 * whether to open the report. Every run keeps its journal in the data folder. A connection the
 * server lost during a run is made again by itself (growing waits; the Post page says
 * "Reconnecting… (attempt k)"), and the run goes on where it was once the server is ready; the user's
 * Disconnect, and a loss after the last attempt, end the run. Owns the job (which owns the run,
 * its sender, queue, timers, reconnect policy and report file).
 *
 * The post page's mode decides the groups per article (1 when posting separately), the message
 * page's Followup-To field the Followup-To of every article (checked as a group list; a list that
 * cannot be used refuses the run). The post page shows the run's spam score live; before a run
 * starts, a score over 20 asks whether to post anyway, otherwise (when askBeforeRun() is on) the
 * run is confirmed. Preview shows the first article's bytes; Stop ends the run once the article
 * under way has its verdict, the groups not posted staying in the list. A refusal of the Message-ID
 * stops the run with a notice that names the preference to set.
 *
 * Correcting a past run (Past Runs > Correct…, correct()): the run's article comes back on the
 * pages (sender, subject, body, Followup-To, mode, groups per article, interval) and its groups
 * into the list, and the Post page says that the next Post corrects that run, with "Post as a New
 * Run Instead" beside it. Post then asks first and sends, for each article the server took, a new
 * one superseding it (the old article's Cancel-Key, the same groups, in crosspost mode the same
 * batches) as a journaled run of its own over the window's connection to the run's own server; its
 * further header fields are those of the run. The correction's groups and batches are the run's:
 * a change to the group list or the posting mode before Post drops the correction with a notice,
 * so the next Post posts a new run to the list as it stands; nothing is ever half a correction and
 * half a new run. An interrupted correction is finished by Post (with the text it began with);
 * a completed one leaves the pages as they are, and is itself in the history.
 *
 * While a run goes on, runProgressChanged() tells its progress (groups done out of all, the next
 * article's countdown, the time left) for the post page and the status strip, each of which has a
 * Stop; a run that ends while the window is not the active one is also said on the desktop. When
 * the connection ended after a download, Post makes it again and goes on once the server is ready.
 */
class PostingController : public QObject
{
    Q_OBJECT

public:
    /** @p reportPath: the posting report ("log.txt" in the data folder). */
    /** The pages: where the inputs come from and where the progress shows. */
    struct Pages
    {
        UserPage &user;
        MessagePage &message;
        PostPage &post;
        GroupsPage &groups;
    };

    PostingController(Pages pages, ConnectionController &connection, GroupListModel *groups, const QString &reportPath,
                      QObject *parent = nullptr);
    ~PostingController() override;

    /** The run on screen: the correction's while one was started last, else the posting run. */
    PostingRun *run() const;
    /** The job of new runs (over the group list). */
    PostingJob &job() const { return *m_job; }
    /** True while a run or a correction goes on. */
    bool isRunning() const;
    QString reportPath() const;

    /** The Post button: checks the inputs, then starts the run; nothing while a run goes on (Post is greyed). */
    void post();
    /** Hands the report file to the desktop's "open" action; no report yet, or no viewer, is said in a box. */
    void openReport();

    /** Shows the end of a run on the desktop while the window is not active (tests pass their own). */
    void setNotifier(DesktopNotification::Notifier notifier);
    /** The line about the run in flight, as the pages show it (empty: no run goes on). */
    QString runProgressText() const;

    /** Replaces the desktop's "open" action (tests). */
    void setOpener(OpenAction::Opener opener);
    /**
     * Paces runs with @p timer instead of the event loop's timer (tests); not owned. Takes effect
     * only while no run goes on; returns whether it did.
     */
    bool setPostingTimer(PostingTimer *timer);

    /** Keeps the journal of every run in @p folder (the data folder). */
    void setJournalFolder(const QString &folder);
    /** The waits before each new connection after a loss; an empty list gives up at once (tests). */
    void setReconnectWaits(const QList<int> &waitSeconds);

    /**
     * Takes over the interrupted run @p state: its article goes on the pages, its groups left into
     * the list, and its unknown verdicts are looked up before the next article goes out. The user
     * connects and presses Post as for any run. @p lock (the data folder's ResumeLock, when given)
     * is held until the run has completed or the window closes, so no other process resumes it.
     */
    bool resume(const RunState &state, std::unique_ptr<ResumeLock> lock = {});
    /**
     * Puts an article on the pages: sender, subject and body, the interval (0: as it is), the mode
     * (@p groupsPerArticle 0: one article per group, else crossposted batches of that size), the
     * Followup-To groups, and @p groups as the list. A run going on is not touched: callers check.
     */
    void showArticle(const PostInputs &article, int intervalSeconds, int groupsPerArticle,
                     const QStringList &followupTo, const QStringList &groups);
    /** Gives the interrupted run @p state up, writing what is left to the report; false and a notice on failure. */
    void abandon(const RunState &state);
    /** The question before an Exit while a run goes on: "A posting run is going on (K of N done). …" */
    QString exitQuestion() const;
    /** Ends a run at exit: the article in flight may get its verdict for up to @p ms, then finished() follows. */
    void finishForExit(int ms);

    /** Whether Post asks "Post to N groups every S seconds?" before a run starts (on by default). */
    void setAskBeforeRun(bool ask);
    /** Gives each run and preview the Cancel-Lock source of @p provider (none set: no Cancel-Lock). */
    using CancelLockProvider = std::function<Result<PostingRun::CancelLockSource>()>;
    void setCancelLockProvider(CancelLockProvider provider);
    /**
     * What makes a run more than a posting of the pages (a replacement of an earlier run), asked once
     * before each run starts, with the journal the run took over (null for a new run): it sets the
     * job up, or gives the Problem that keeps the run from starting (said in a box).
     */
    using RunSetup = std::function<Result<void>(PostingJob &job, const RunState *resumed)>;
    void setRunSetup(RunSetup setup) { m_runSetup = std::move(setup); }
    /** While @p held (a withdrawal or check of a past run goes on over the same connection), Post starts nothing. */
    void setHeld(bool held) { m_held = held; }
    bool askBeforeRun() const { return m_askBeforeRun; }
    /** The secret for the Cancel-Keys of a correction, and whether its new articles carry a Cancel-Lock. */
    struct CorrectionKeys
    {
        QByteArray secret;
        bool lock = false;
    };
    using CorrectionKeysProvider = std::function<Result<CorrectionKeys>()>;
    void setCorrectionKeysProvider(CorrectionKeysProvider provider);
    /** Where every run's articles read the domain the user set for Message-IDs. */
    void setMessageIdDomainSource(std::function<QString()> source);

    /**
     * Makes the next Post the correction @p start (TakeBackPlan::prepare()) of a past run: its
     * article on the pages, its groups in the list, the Post page saying so. Refused (false)
     * while a run goes on.
     */
    bool correct(const TakeBackStart &start);
    /** The id of the run the next Post corrects; empty when Post starts a new run. */
    QString correctedRun() const;
    /** The next Post starts a new run; @p reason, when given, is said in a notice. */
    void dropCorrection(const QString &reason = {});

    /** Shows the first article of the run in a PreviewDialog, or says why there is none. */
    void preview();
    /** Ends the run once the article under way has its verdict; the groups left stay in the list. */
    void stop();

    /** Brings the score line and the Followup-To hint up to date after the pages were set from outside. */
    void showRunOptions();

signals:
    /** The run wants page @p index of the wizard shown. */
    void pageWanted(int index);
    /** A run is about to start: its first article goes next, before runningChanged(true). */
    void runStarting();
    /** A run started (true) or ended (false). */
    void runningChanged(bool running);
    /** The run asked for by finishForExit() has ended. */
    void finishedForExit();
    /** The line about the run in flight changed (every step, and every second for the countdown). */
    void runProgressChanged(const QString &text);
    /** Stop was pressed: the run ends once the article under way has its answer. */
    void stopping();

private:
    /** The correction chosen in Past Runs, until it is done or dropped. */
    struct PendingCorrection
    {
        QString runId;
        QString subject;
        qsizetype articles = 0;
        qsizetype groups = 0;
        bool interrupted = false;
    };

    PostInputs inputs() const;
    int groupsPerArticle() const;
    void wire(PostingJob *job);
    std::optional<QStringList> checkedFollowupTo();
    bool applyArticleOptions();
    void releaseCorrectionJob();
    void postCorrection();
    void startCorrection(const QStringList &followupTo);
    QString connectionProblem(const RunServer &server) const;
    void showCorrection();
    void dropCorrectionFor(const QString &what);
    void confirmAndStart();
    void startRun();
    void updateScore();
    void updateFollowupHint();
    void onBusyChanged(bool busy);
    void onFinished(PostingJob::Outcome outcome);
    void onRecordWriteFailed(const QString &error);
    void showRunProgress();
    void notifyEnd(PostingJob::Outcome outcome);

    QWidget *window() const;

    Pages m_pages;
    ConnectionController &m_connection;

    OpenAction m_open;
    GroupListModel *m_groupModel;
    PostingJob *m_job;
    PostingJob *m_correctionJob = nullptr;
    PostingJob *m_active; ///< the job whose run is on screen
    std::optional<PendingCorrection> m_correction;
    bool m_filling = false; ///< the pages are being filled from a past run
    QString m_journalFolder;
    PostingTimer *m_timer = nullptr;
    std::optional<QList<int>> m_reconnectWaits;
    std::function<QString()> m_messageIdDomain;
    CorrectionKeysProvider m_correctionKeys;
    std::unique_ptr<ResumeLock> m_resumeLock; ///< held while a resumed run is this window's
    qsizetype m_groupsAtStart = 0;            // the size of the list when the run started
    bool m_exiting = false;
    bool m_askBeforeRun = true;
    CancelLockProvider m_cancelLocks;
    RunSetup m_runSetup;
    std::optional<RunState> m_resumed; ///< the journal adopted, until its run starts
    DesktopNotification::Notifier m_notify = DesktopNotification::sessionBusNotifier();
    RunProgressTracker m_progress;
    QElapsedTimer m_clock;
    QTimer *m_progressTick;
    bool m_held = false;
    /** Post made the connection again after a download: the run starts once the server is ready. */
    bool m_postWhenReady = false;
};

} // namespace Quorvane
