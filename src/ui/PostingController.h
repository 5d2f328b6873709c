#pragma once

#include "platform/DesktopNotification.h"
#include "platform/OpenAction.h"
#include "posting/PostInputs.h"
#include "posting/PostingRun.h"
#include "program/PostingJob.h"
#include "program/RunProgressTracker.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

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
struct RunState;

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

    PostingRun *run() const;
    PostingJob &job() const { return *m_job; }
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
     * connects and presses Post as for any run.
     */
    bool resume(const RunState &state);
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
    /** While @p held (a withdrawal or check of a past run goes on over the same connection), Post starts nothing. */
    void setHeld(bool held) { m_held = held; }
    bool askBeforeRun() const { return m_askBeforeRun; }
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
    PostInputs inputs() const;
    int groupsPerArticle() const;
    bool applyArticleOptions();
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
    qsizetype m_groupsAtStart = 0; // the size of the list when the run started
    bool m_exiting = false;
    bool m_askBeforeRun = true;
    CancelLockProvider m_cancelLocks;
    DesktopNotification::Notifier m_notify = DesktopNotification::sessionBusNotifier();
    RunProgressTracker m_progress;
    QElapsedTimer m_clock;
    QTimer *m_progressTick;
    bool m_held = false;
    /** Post made the connection again after a download: the run starts once the server is ready. */
    bool m_postWhenReady = false;
};

} // namespace Quorvane
