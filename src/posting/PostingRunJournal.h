#pragma once

#include "app/Result.h"
#include "posting/RunArticle.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Quorvane {

class RunJournal;
struct PostingRunBatch;

/**
 * @short The journal a posting run keeps in the data folder: begun with each run, written before
 * each article goes and before each report record, removed when the run is over.
 *
 * Without a folder no journal is kept and every write succeeds. begin() starts a run's journal
 * (the articles still unknown from before first, with the ids they were sent with) and removes the
 * journal it continues: the last one, or one taken over with replace(). A failure gives the Problem
 * in words for the user, naming the file and the reason; after a failed write the journal is given up.
 */
class PostingRunJournal
{
public:
    /** An article sent earlier whose verdict is still unknown: it opens the new journal. */
    struct Pending
    {
        QByteArray messageId;
        QString name; ///< the group, or the batch's name
    };

    PostingRunJournal();
    ~PostingRunJournal();

    void setFolder(const QString &folder) { m_folder = folder; }
    bool isKept() const { return m_journal != nullptr; }
    /** The journal of the current or last run; empty when there is none. */
    QString path() const;

    /** The next begin() replaces the journal at @p path (a run taken over) instead of the last one. */
    void replace(const QString &path);
    /** Forgets the journal without removing it (it stays on disk for the next start-up). */
    void drop();

    Result<void> begin(const RunArticle &article, const QStringList &groups, const QList<Pending> &pending);
    Result<void> sending(const QByteArray &messageId, const QString &name);
    Result<void> failed(const QString &group, const QString &reason);
    Result<void> verdict(const QString &name, int code, const QString &replyLine);
    Result<void> confirmed(const QString &name, const QString &replyLine);
    /**
     * One step of a run, before anything goes out: the names of @p batch that cannot be posted to
     * failed with their reasons; then the article @p messageId sending to the others when
     * @p articleGoes, or, when it cannot be made, each of them failed with @p articleProblem.
     */
    Result<void> step(const PostingRunBatch &batch, bool articleGoes, const QByteArray &messageId,
                      const QString &articleProblem);
    /** confirmed() naming the article, as a name may stand in a run twice. */
    Result<void> confirmed(const QByteArray &messageId, const QString &name, const QString &replyLine);
    /** The article @p messageId of @p name was sent, but is left for the user, for @p reason. */
    Result<void> unresolved(const QByteArray &messageId, const QString &name, const QString &reason);
    /** Removes the journal: the run is over and nothing is left unknown. */
    void finish();

private:
    /** @p written, or the journal given up with the problem that names it. */
    Result<void> kept(Result<void> written);

    QString m_folder;
    std::unique_ptr<RunJournal> m_journal;
    QString m_replaced; ///< a journal taken over, replaced by the next run's
};

} // namespace Quorvane
