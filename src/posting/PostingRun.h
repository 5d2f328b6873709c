#pragma once

#include "app/Result.h"
#include "posting/ArticleComposer.h"
#include "posting/PostInputs.h"
#include "posting/PostingRunJournal.h"
#include "posting/PostingRunLookups.h"
#include "posting/RunArticle.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Quorvane {

class ArticleSender;
class GroupQueue;
class PostingTimer;
class ReconnectPolicy;
class ReportFile;
struct PostingRunBatch;
struct RunState;

/**
 * @short One posting run: the same article to every group of the queue, one article per interval.
 *
 * start() takes the article from the inputs source, then runs a step at once and one step per timer
 * interval (the interval source is read at every step). A step gives the article a new Message-ID,
 * posts it to the queue's first group and removes that group. With setGroupsPerArticle(n) above 1 a
 * step takes up to n groups from the queue instead and posts one article whose Newsgroups header
 * lists them all (a crosspost). The next article waits for the
 * verdict on the previous one: a tick that comes while a verdict is pending runs its step as soon as
 * that verdict arrives. Every verdict is recorded in the report under the group of the article it
 * answers, or under the batch's name (its groups joined by commas) for a crosspost: one record per
 * article ("240" a success, any other reply a failure carrying the server's text); a group whose
 * name cannot be posted gets a failure record of its own with the reason, and the rest of its batch
 * goes without it. verdictRecorded() accompanies every report record.
 *
 * Durability: with a journal folder, every run keeps a RunJournal there; "sending" is synced before
 * each article goes and the verdict before its report record, and the journal is removed when the
 * run completes with nothing unresolved. A journal that cannot be written stops the run
 * (journalFailed()): no article goes out unrecorded.
 *
 * Unknown verdicts: an article sent whose verdict never came (connection lost, run stopped) is not
 * guessed. Before anything else is posted (at the next start(), or once a lost connection is back)
 * its Message-ID is looked up with STAT: 223 records it as posted ("confirmed on the server after an
 * interruption"), 430 posts the same article again: its own bytes and Message-ID (as sent, or as
 * the adopted journal has it), never the article the run posts now (when the run's article is
 * another, these lookups come first, under a journal of their own article, which is removed when
 * they are done, or left for the next start-up when one stays unclear); any other answer is recorded
 * at once ("not resolved: …", unresolvedRecord()) in the journal and the report, reported with
 * verdictUnresolved(), and the group is left to the user.
 *
 * Lost connection: with a ReconnectPolicy, the run waits and connects again as the policy says
 * (isReconnecting() meanwhile) and goes on where it was; without one, or when the policy gives up,
 * the run ends with stopped().
 *
 * The journal names a batch the same way as the report, so a resumed run looks up and completes
 * whole batches.
 *
 * Emits progressText() for the count label, busyChanged() for the busy pointer, completed() once
 * when the last verdict is in and the queue is empty, stopped() when the run ends otherwise (stop(),
 * a lost connection, a step that finds the queue emptied by the user, the journal failing), and
 * recordWriteFailed() for the first report record of a run that could not be written.
 * Does not own the sender, queue, timer, report or policy.
 */
class PostingRun : public QObject
{
    Q_OBJECT

public:
    using MessageIdSource = std::function<QByteArray(const QString &senderAddress)>;
    /** The Cancel-Lock element for the article with the given Message-ID. */
    using CancelLockSource = std::function<QByteArray(const QByteArray &messageId)>;
    /** The article for a batch of groups with the given Message-ID (a withdrawal's cancels, ...). */
    using ArticleFactory = std::function<ComposedArticle(const QStringList &groups, const QByteArray &messageId)>;

    PostingRun(ArticleSender *sender, GroupQueue *queue, PostingTimer *timer, ReportFile *report,
               QObject *parent = nullptr);
    ~PostingRun() override;

    /** Where start() reads the sender, subject and body of the run's article. */
    void setInputsSource(std::function<PostInputs()> source);
    /** Where each step reads the interval in seconds (read at every step). */
    void setIntervalSource(std::function<int()> source);
    /** Keeps a journal of every run in @p folder (the data folder); empty (the default): none. */
    void setJournalFolder(const QString &folder);
    /**
     * Where each article's Message-ID comes from. By default a new id whose right part
     * MessageId::rightPart() chooses from the sender's address, the domain source's domain and the
     * machine's fully qualified name.
     */
    void setMessageIdSource(MessageIdSource source);
    /** Where the default Message-ID source reads the domain the user set for Message-IDs (none by default). */
    void setMessageIdDomainSource(std::function<QString()> source);
    /** Connects again after a lost connection as @p policy says (not owned); none: the run ends. */
    void setReconnectPolicy(ReconnectPolicy *policy);
    /**
     * How many groups each article names: 1 (the default) posts separately to each group, 2 to 20
     * crosspost one article to that many groups at once (brought into 1 to 20). Read at start().
     */
    void setGroupsPerArticle(int groups);
    int groupsPerArticle() const { return m_groupsPerArticle; }
    /** The Followup-To header of every article of the next run; empty (the default): none. */
    void setFollowupTo(const QStringList &groups);
    QStringList followupTo() const { return m_followupTo; }
    /**
     * Gives every article of the runs started from now on a Cancel-Lock from @p source, and says so
     * in their journals; an empty source (the default): no Cancel-Lock.
     */
    void setCancelLockSource(CancelLockSource source);
    bool addsCancelLock() const { return bool(m_cancelLocks); }
    /**
     * Makes each article of the runs started from now on with @p factory instead of from the
     * inputs source's text, and writes @p takeBack (what the run withdraws or supersedes) into their
     * journals; an empty factory and TakeBack() (the default) go back to posting the text.
     */
    void setTakeBack(const TakeBack &takeBack, ArticleFactory factory);

    /**
     * Takes over the interrupted run @p state (read from its journal) while no run goes on: its
     * unknown verdicts are resolved first at the next start(), and the journal that start() begins
     * replaces the old one. The caller puts state.groupsLeft() into the queue and the article where
     * the inputs source reads it; the groups per article and the Followup-To are taken from the
     * state. Returns false (nothing taken) while a run goes on.
     */
    bool adopt(const RunState &state);

    /** Where a run is: not running, between two steps, or waiting for an answer or a connection. */
    enum class Phase {
        Idle,         ///< no run
        Between,      ///< running, nothing under way: the next step comes with the timer
        Sending,      ///< an article is out, its verdict awaited
        Checking,     ///< an unknown article is being looked up
        Reconnecting, ///< a lost connection is being made again (between reconnecting() and ready)
    };

    Phase phase() const { return m_phase; }
    bool isRunning() const { return m_phase != Phase::Idle; }
    bool isAwaitingVerdict() const { return m_phase == Phase::Sending; }
    bool isReconnecting() const { return m_phase == Phase::Reconnecting; }
    /** The group (or batch name) of the article sent last; emptied when a run completes. */
    QString currentGroup() const;
    /** Groups whose article was sent without a verdict and not yet looked up, in order. */
    QStringList unresolvedGroups() const;
    /** The journal of the current or last run; empty when there is none (or it was removed). */
    QString journalPath() const;
    /**
     * What the first article of a run started now would be, as ArticleComposer::preview() shows it:
     * the inputs source's article for the queue's first group (or first batch, without the names
     * that cannot be posted to), with the Followup-To set and a Message-ID from the Message-ID
     * source; or why it cannot be posted (an empty queue included).
     */
    Result<QByteArray> preview() const;

public slots:
    /** Starts a run, or runs one extra step of a running one (after the pending verdict). */
    void start();
    /**
     * Ends the run: no further article; the groups not posted stay in the queue; no completion.
     * An article still waiting for its verdict stays unresolved (see above) with a provisional record.
     */
    void stop();
    /**
     * Ends the run for a shutdown (Exit, a signal): no further article or lookup; a verdict or lookup
     * under way is awaited for up to @p waitMs milliseconds and recorded when it comes, otherwise the
     * run stops as with stop() and the article's verdict stays unknown in the journal, to be looked
     * up at the next start. completed() or stopped() follows as usual.
     */
    void stopWhenAnswered(int waitMs);

signals:
    void progressText(const QString &text);
    void busyChanged(bool busy);
    void recordWriteFailed(const QString &error);
    void completed();
    void stopped();
    /** The journal could not be written; the run has stopped. @p message says why, for the user. */
    void journalFailed(const QString &message);
    /**
     * STAT on @p group's article @p messageId gave neither 223 nor 430 (@p replyLine): the group is
     * left for the user to decide; the run goes on with the others.
     */
    void verdictUnresolved(const QString &group, const QByteArray &messageId, const QByteArray &replyLine);

public:
    /** The record of an article whose lookup gave neither 223 nor 430 (@p replyLine). */
    static QString unresolvedRecord(const QByteArray &messageId, const QByteArray &replyLine);

signals:
    /**
     * The server refused the article to @p groups for its Message-ID (@p replyLine, as
     * MessageId::isRefusedForId() tells): every article of the run would be refused alike, so the run
     * stops after this one's record, before stopped().
     */
    void messageIdRefused(const QStringList &groups, const QByteArray &replyLine);
    /**
     * A report record was written (or tried) for the article to @p groups: @p posted, with the
     * server's reply code and line (240 for a posting; 223 and the STAT reply when a lookup found
     * the article after an interruption), or code 0 and the reason in words when no reply settled
     * it (a name that cannot be posted to, no reply before the run stopped or the connection ended).
     */
    void verdictRecorded(const QStringList &groups, bool posted, int code, const QByteArray &replyLine);
    /**
     * A step took its groups from the queue: @p groupsLeft stay in it, and the next step comes in
     * @p nextStepMs milliseconds (-1: no further step is timed, as the queue is empty).
     */
    void stepTaken(qsizetype groupsLeft, int nextStepMs);

private:
    void onTimeout();
    void onVerdict(int code, const QByteArray &replyLine);
    void onChecked(int code, const QByteArray &replyLine);
    void onSenderFailed(const QString &reason);
    void onSenderReady();
    void onRetry();

    bool begin();
    void resume();
    void runStep();
    void check(const PostingRunLookups::Unknown &unknown);
    void sendAgain(const PostingRunLookups::Unknown &unknown);
    std::optional<RunArticle> earlierArticle(const PostInputs &inputs, const QStringList &followupTo) const;
    void setArticle(const RunArticle &article);
    RunArticle runArticle() const;
    Result<void> beginJournal(const QStringList &queueGroups);
    bool goOnWithWaitingArticle();
    ComposedArticle compose(const QStringList &groups, const QByteArray &messageId) const;
    /** The options of an article to @p groups; with a Cancel-Lock source and @p locked, its lock too. */
    ArticleOptions articleOptions(const QStringList &groups, const QStringList &followupTo, const QByteArray &messageId,
                                  bool locked = true) const;
    /** Whether the phase is one of waiting for an answer or a connection. */
    bool isBusyWaiting() const;
    void connectionLost(const QString &reason);
    bool journaled(const Result<void> &written);
    void interrupt();
    void record(const QStringList &groups, bool posted, int code, const QByteArray &line, const QString &note = {});
    void checkComplete();
    void closeJournal();
    void end();
    void setBusy(bool busy);
    int intervalMs() const;

    ArticleSender *m_sender;
    GroupQueue *m_queue;
    PostingTimer *m_timer;
    ReportFile *m_report;
    ReconnectPolicy *m_policy = nullptr;
    std::function<PostInputs()> m_inputs;
    std::function<int()> m_intervalSeconds;
    MessageIdSource m_messageIds;
    std::function<QString()> m_messageIdDomain;
    PostingRunJournal m_journal;

    PostInputs m_article;
    int m_groupsPerArticle = 1;
    QStringList m_followupTo;
    int m_runGroupsPerArticle = 1; ///< fixed when the run starts, as the journal keeps it
    QStringList m_runFollowupTo;
    CancelLockSource m_cancelLocks;
    TakeBack m_takeBack;
    ArticleFactory m_factory;
    PostingRunLookups m_unknown;
    Phase m_phase = Phase::Idle;
    bool m_stopping = false; ///< stopWhenAnswered(): only the answer under way is still taken
    bool m_stepDue = false;  ///< a step was asked for while an answer was awaited
    bool m_busy = false;
    bool m_writeFailureShown = false;
    QStringList m_currentGroups;
    QByteArray m_currentId;
    QByteArray m_currentBytes; ///< the article under way, as sent
    /** The article of now, while the unknown verdicts of an earlier one are looked up first. */
    std::optional<RunArticle> m_waitingArticle;
};

} // namespace Quorvane
