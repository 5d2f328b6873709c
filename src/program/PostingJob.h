#pragma once

#include "posting/PostInputs.h"
#include "posting/ReportFile.h"
#include "program/RunTexts.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Quorvane {

class GroupQueue;
class NntpSession;
class PostingRun;
class PostingTimer;
class QtPostingTimer;
class ReconnectPolicy;
class SessionArticleSender;
struct RunState;

/**
 * @short One posting run over a news server session, as the window and the command line both run it.
 *
 * Owns what a run needs: the article sender over the session, the group queue, the timer, the
 * report file, the journal folder, the reconnect policy (2, 5, 15 and 30 seconds by default) and
 * the PostingRun. The front ends give the article, the interval and the run's options, join their
 * pages or their console to the signals, and say start() and stop; everything the run decides is
 * decided here.
 *
 * Emits verdict() for every report record (with its kind: posted, failed, or unknown when no
 * verdict came before the run ended), progressText() and busyChanged() while it runs,
 * reconnecting() for each new attempt after a lost connection, unresolved() when STAT could not
 * settle an earlier article, reportWriteFailed() once per run when the report cannot be written,
 * and finished() once per run with its outcome.
 */
class PostingJob : public QObject
{
    Q_OBJECT

public:
    /** How a run ended. */
    enum class Outcome {
        Completed,      ///< the last verdict is in and nothing is left
        Stopped,        ///< stopped by the user (or for the exit); what is left can be posted later
        ConnectionLost, ///< the connection stayed lost after the last attempt
        JournalFailed,  ///< the journal could not be written, so the run stopped
        /** The server refused an article for its Message-ID; the run stopped after it (messageIdRefused()). */
        MessageIdRefused,
    };

    PostingJob(NntpSession *session, std::unique_ptr<GroupQueue> queue, const QString &reportPath,
               QObject *parent = nullptr);
    ~PostingJob() override;

    PostingRun *run() const { return m_run; }
    GroupQueue &queue() const { return *m_queue; }
    ReportFile &report() { return m_report; }
    const ReportFile &report() const { return m_report; }
    /** The timer the job paces runs with unless setPostingTimer() gave another. */
    QtPostingTimer *ownTimer() const { return m_ownTimer; }

    /** Where each run reads its article (at its start) and the interval (at every step). */
    void setInputsSource(std::function<PostInputs()> source);
    void setIntervalSource(std::function<int()> source);
    /** Where each article reads the domain the user set for Message-IDs (see PostingRun). */
    void setMessageIdDomainSource(std::function<QString()> source);
    /** Keeps the journal of every run in @p folder (the data folder). */
    void setJournalFolder(const QString &folder);
    /** The waits before each new connection after a loss; an empty list gives up at once. */
    void setReconnectWaits(const QList<int> &waitSeconds);
    /**
     * Paces runs with @p timer (not owned; null: the job's own timer). Takes effect only while no
     * run goes on; returns whether it did.
     */
    bool setPostingTimer(PostingTimer *timer);

    /** Takes over the interrupted run @p state (see PostingRun::adopt()); false while a run goes on. */
    bool adopt(const RunState &state);

    /** Starts a run, or runs one extra step of the run under way (see PostingRun::start()). */
    void start();
    /** Ends the run once the article under way has its verdict, waiting at most @p waitMs. */
    void stopWhenAnswered(int waitMs);
    /** Ends the run at once (see PostingRun::stop()). */
    void stop();

    bool isRunning() const;
    /** True from a lost connection until it stands again or the last attempt failed. */
    bool isReconnecting() const;
    /** The groups posted and refused since the job was made (a crosspost counts each of its groups). */
    int postedGroups() const { return m_posted; }
    int failedGroups() const { return m_failed; }
    /** The groups not yet posted: those in the queue and those whose verdict is unknown. */
    int groupsLeft() const;

signals:
    void verdict(const QStringList &groups, VerdictKind kind, int code, const QByteArray &replyLine);
    void progressText(const QString &text);
    void busyChanged(bool busy);
    /** The connection was lost; attempt @p attempt (from 1) to make it again comes in @p waitSeconds. */
    void reconnecting(int attempt, int waitSeconds);
    /** The text for an earlier article STAT could not settle (RunTexts::unresolvedText()). */
    void unresolved(const QString &text);
    /** A report record could not be written (said once per run); the run goes on. */
    void reportWriteFailed(const QString &error);
    /** The journal could not be written; @p message says why, for the user. finished() follows. */
    void journalFailed(const QString &message);
    /**
     * The server refused the article to @p groups for its Message-ID (@p replyLine); the run stops
     * and finished() follows with MessageIdRefused.
     */
    void messageIdRefused(const QStringList &groups, const QByteArray &replyLine);
    /** A step took its groups: @p groupsLeft stay, the next step comes in @p nextStepMs (-1: none timed). */
    void stepTaken(qsizetype groupsLeft, int nextStepMs);
    /** A run started (true) or ended (false). */
    void runningChanged(bool running);
    void finished(PostingJob::Outcome outcome);

private:
    void build(PostingTimer *timer);
    void onVerdict(const QStringList &groups, bool posted, int code, const QByteArray &replyLine);
    void onEnded(Outcome outcome);

    std::unique_ptr<GroupQueue> m_queue;
    ReportFile m_report;
    SessionArticleSender *m_sender;
    QtPostingTimer *m_ownTimer;
    ReconnectPolicy *m_reconnect = nullptr;
    PostingRun *m_run = nullptr;
    std::function<PostInputs()> m_inputs;
    std::function<int()> m_interval;
    std::function<QString()> m_messageIdDomain;
    QString m_journalFolder;
    int m_posted = 0;
    int m_failed = 0;
    bool m_gaveUp = false;        ///< this run's lost connection was not made again
    bool m_journalFailed = false; ///< this run's journal could not be written
    bool m_idRefused = false;     ///< this run stopped at a refusal of its Message-ID
};

} // namespace Quorvane
