#pragma once

#include "app/Result.h"
#include "posting/RunArticle.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace Quorvane {

/**
 * @short The journal of one posting run: an append-only file that survives the process.
 *
 * create() writes the run's article (with its Followup-To and the groups per article of a crosspost),
 * server, interval and groups in one record block; every later
 * record (an article about to be sent, a verdict, a confirmation, a failure, the end) is one line.
 * Each call returns only when its record has been written and synced to the disk (fdatasync), so
 * the step that depends on it can never be ahead of the journal. finish() marks the run finished and
 * moves the file into the run history (RunHistory::keep()). The file is created 0600, never through a symbolic link, in
 * the data folder as "run-<date>-<time>-<random>.journal". The format is JournalFormat's (see the manual).
 *
 * While a RunJournal is open it holds an exclusive lock (flock) on its file, so another process
 * (or a start-up scan) never takes a live run for an interrupted one; the system drops the lock
 * when the process ends, however it ends.
 */
class RunJournal
{
public:
    /** The pattern of journal file names, for looking for them in the data folder. */
    static QString fileNamePattern();
    /** True when a RunJournal (of this process or another) has the journal at @p path open. */
    static bool isInUse(const QString &path);

    /**
     * Starts a journal in @p folder. @p continues names the journal of an earlier part of the same
     * run (its file name), which this one replaces: a reader ignores a journal that another names.
     */
    static Result<std::unique_ptr<RunJournal>> create(const QString &folder, const RunArticle &article,
                                                      const QStringList &groups, const QString &continues = {});
    /**
     * Opens the journal at @p path to add records; fails while it is in use. A last line without its
     * LF (a record cut off when the process ended) is cut away first, so the next record starts on a
     * line of its own.
     */
    static Result<std::unique_ptr<RunJournal>> reopen(const QString &path);
    ~RunJournal();
    RunJournal(const RunJournal &) = delete;
    RunJournal &operator=(const RunJournal &) = delete;

    QString path() const { return m_path; }

    /**
     * The article with @p messageId goes to @p group next. For a crossposted batch @p group is the
     * batch's name (batchName(): its groups joined by commas), in this record and in the verdict or
     * confirmation that answers it; the reader applies them to every group of the batch.
     */
    Result<void> sending(const QByteArray &messageId, const QString &group);
    /** The server's final reply to the article for @p group (a group or a batch name). */
    Result<void> verdict(const QString &group, int code, const QString &replyLine);
    /**
     * STAT found the article @p messageId of @p group (a group or a batch name) on the server after
     * an interruption. The record ("found") names the article, as a name can stand in a run more than once.
     */
    Result<void> confirmed(const QByteArray &messageId, const QString &group, const QString &replyLine);
    /** confirmed() of the article last sent to @p group by this journal. */
    Result<void> confirmed(const QString &group, const QString &replyLine);
    /** The article @p messageId of @p group was sent but is left for the user, for @p reason. */
    Result<void> unresolved(const QByteArray &messageId, const QString &group, const QString &reason);
    /** @p group was not posted and nothing was sent to it, for @p reason (a name that cannot be posted to). */
    Result<void> failed(const QString &group, const QString &reason);
    /** Marks the run finished, closes the journal and moves its file into the run history. */
    Result<void> finish();

    /** The records a journal for @p article and @p groups starts with (also for benchmarks). */
    static QByteArray header(const RunArticle &article, const QStringList &groups, const QString &continues);

private:
    RunJournal(const QString &path, int fd);
    Result<void> append(const QByteArray &records);
    Problem problem(const QString &what, int error) const;

    QString m_path;
    int m_fd;
    QHash<QString, QByteArray> m_lastSent; ///< the Message-ID last sent to each name
};

/**
 * @short The lock that lets one process at a time post, resume or download in a data folder.
 *
 * take() locks the file "resume.lock" in the folder (flock, exclusive) and writes this process's id
 * and its command into it; the lock is held until the ResumeLock is destroyed or the process ends,
 * however it ends. It is taken before any journal is read, so two resumes started at the same moment
 * never both take one run, and two posts never both start: the second is refused at once with the id
 * of the process that holds the folder and what it does.
 */
class ResumeLock
{
public:
    static QString fileName();
    /**
     * Takes the lock of @p folder for @p command (a word such as "post" or "resume", told to the
     * process refused); the Problem says which process holds it.
     */
    static Result<std::unique_ptr<ResumeLock>> take(const QString &folder,
                                                    const QString &command = QStringLiteral("resume"));
    ~ResumeLock();
    ResumeLock(const ResumeLock &) = delete;
    ResumeLock &operator=(const ResumeLock &) = delete;

private:
    explicit ResumeLock(int fd);
    int m_fd;
};

} // namespace Quorvane
