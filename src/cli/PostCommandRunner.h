#pragma once

#include "app/DataFolder.h"
#include "cli/Console.h"
#include "cli/PostPlan.h"
#include "cli/RunProgress.h"
#include "cli/TakeBackCommands.h"
#include "nntp/ConnectionSettings.h"
#include "posting/PostingRun.h"
#include "program/PostingJob.h"

#include <QElapsedTimer>
#include <QObject>

#include <optional>

namespace Quorvane {
class GroupQueue;
class NntpSession;
struct RunState;
} // namespace Quorvane

namespace Quorvane::Cli {

class ServerConnector;

/**
 * @short "quorvane post" and "quorvane resume": a posting run without a window.
 *
 * Connects, then runs the same PostingJob the window runs, with the same report (log.txt), the
 * same journal in the data folder (so an interrupted run can be finished later) and the same
 * reconnection after a lost connection ("Reconnecting… (attempt k)" on standard error). Prints one line per
 * report record on standard output ("posted GROUP REPLY" / "failed GROUP REPLY", and "unknown GROUP
 * REASON" for an article whose verdict never came; a crosspost batch names its groups separated by
 * commas), progress on standard error and a summary at the end. Emits
 * finished() once: 0 all posted, 1 some refused (also when a refusal of the Message-ID stopped the
 * run: resumable once a domain is given), 3 no connection, logon refused, a 480 to an article (the
 * server wants a logon: the run stops there) or the connection lost after the last attempt to make
 * it again (the run can be resumed), 4 interrupted by interrupt() (resumable).
 */
class PostCommandRunner : public QObject
{
    Q_OBJECT

public:
    /** How long an article under way may take for its verdict when the run is interrupted. */
    static constexpr int kVerdictWaitMs = 5000;

    PostCommandRunner(NntpSession *session, ServerConnector *connector, Console &console, const DataFolder &dataFolder,
                      QObject *parent = nullptr);
    ~PostCommandRunner() override;

    /** A new run of @p plan, at @p intervalSeconds. */
    void start(const ConnectionSettings &settings, const PostPlan &plan, int intervalSeconds);
    /** Takes over the unfinished run @p state and finishes it. */
    void resume(const ConnectionSettings &settings, const RunState &state);
    /**
     * The withdrawal or correction @p request as a run of its own (a new one, or the rest of an
     * interrupted one); @p secret makes the Cancel-Keys and the new articles' locks. Its verdict
     * lines say what was sent ("cancel sent …", "replacement refused …").
     */
    void takeBack(const ConnectionSettings &settings, const TakeBackRequest &request, const QByteArray &secret);
    /** Gives the articles of the runs started from now on a Cancel-Lock from @p source (none: empty). */
    void setCancelLockSource(PostingRun::CancelLockSource source);
    /** Stops the run once the article under way has its verdict (a signal). */
    void interrupt();
    /**
     * The Cancel-Lock secret, for a run that replaces an earlier one: its Cancel-Keys (set before
     * start() or resume()).
     */
    void setSecret(const QByteArray &secret) { m_secret = secret; }
    /** What a new run replaces (TakeBackPlan::replacement()); set before start(). */
    void setReplacement(const TakeBack &replacement) { m_replacement = replacement; }
    /** The id the run history gives the run started (empty before it starts). */
    QString runId() const { return m_runId; }
    /** The groups the run posted to so far. */
    int postedGroups() const;
    /** The domain of Message-IDs when the sender's is reserved (see MessageId::rightPart()); set before start(). */
    void setMessageIdDomain(const QString &domain) { m_messageIdDomain = domain; }

signals:
    void finished(int exitStatus);

private:
    /**
     * The waits before each reconnection when the environment sets QUORVANE_TEST_RECONNECT_WAITS
     * (seconds from 0 to 60, separated by commas), for the program's own tests; otherwise nothing.
     */
    static std::optional<QList<int>> testReconnectWaits();

    void build(const PostPlan &plan, int intervalSeconds, std::unique_ptr<GroupQueue> queue = {});
    void onFinished(PostingJob::Outcome outcome);
    void showProgress();
    void finish(int exitStatus);
    QString summary() const;

    NntpSession *m_session;
    ServerConnector *m_connector;
    Console &m_console;
    DataFolder m_dataFolder;
    PostingJob *m_job = nullptr;
    PostingRun::CancelLockSource m_cancelLocks;
    TakeBack::Kind m_takeBack = TakeBack::Kind::None;
    QString m_takeBackRun;
    TakeBack m_replacement;
    QByteArray m_secret;
    QString m_runId;
    PostPlan m_plan;
    int m_intervalSeconds = 0;
    QString m_messageIdDomain;
    std::optional<RunProgress> m_progress;
    QElapsedTimer m_clock;
    bool m_interrupted = false;
    bool m_logonWanted = false; ///< an article got 480: the logon (or its absence) does not let us post
    bool m_done = false;
};

} // namespace Quorvane::Cli
