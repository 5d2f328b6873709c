/*
 * Wraps one RunJournal at a time for a posting run, turning every write into a Result the run can
 * stop on. begin() creates the journal in the folder, naming the file it replaces (the live
 * journal or an adopted path), and records the pending articles as sending; only when all of that
 * succeeds does it keep the new journal and hand the replaced file to RunHistory. Each later write
 * goes through kept(), which forgets the journal after a failure. With no journal held, or no
 * folder set, the write methods write nothing and return success.
 */
#include "posting/PostingRunJournal.h"

#include "posting/Crosspost.h"
#include "posting/PostingRunBatch.h"
#include "posting/RunHistory.h"
#include "posting/RunJournal.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

PostingRunJournal::PostingRunJournal() = default;
PostingRunJournal::~PostingRunJournal() = default;

QString PostingRunJournal::path() const
{
    return m_journal ? m_journal->path() : QString();
}

void PostingRunJournal::replace(const QString &path)
{
    m_journal.reset();
    m_replaced = path;
}

void PostingRunJournal::drop()
{
    m_journal.reset();
}

Result<void> PostingRunJournal::begin(const RunArticle &article, const QStringList &groups,
                                      const QList<Pending> &pending)
{
    if (m_folder.isEmpty())
        return {};
    // Read before create() so the new journal can name its predecessor; a live journal takes
    // precedence over an adopted path.
    const QString replaced = m_journal ? m_journal->path() : m_replaced;
    Result<std::unique_ptr<RunJournal>> journal =
        RunJournal::create(m_folder, article, groups, QFileInfo(replaced).fileName());
    // A failing sending() turns the journal result into that problem, which ends the loop and
    // leads to the error returned below.
    for (const Pending &article : pending) {
        if (!journal)
            break;
        if (Result<void> written = (*journal)->sending(article.messageId, article.name); !written)
            journal = written.problem();
    }
    if (!journal)
        return Problem{
            QCoreApplication::translate("PostingRunJournal",
                                        "The posting run could not keep its journal, so nothing was posted.\n%1")
                .arg(journal.problem().message)};
    // The member takes the new journal only here, so a failed begin() leaves the previous journal
    // and adopted path as they were.
    m_journal = std::move(journal).value();
    m_replaced.clear();
    if (!replaced.isEmpty())
        (void)RunHistory::keep(replaced); // the earlier part of the run, for its history
    return {};
}

Result<void> PostingRunJournal::kept(Result<void> written)
{
    if (written)
        return written;
    // The journal is the only account of what was sent: once a write failed it is not trusted.
    const QString path = m_journal->path();
    m_journal.reset();
    return Problem{QCoreApplication::translate(
                       "PostingRunJournal",
                       "The posting run was stopped: its journal %1 could not be written, and no article is posted "
                       "without its record.\n%2")
                       .arg(path, written.errorString())};
}

Result<void> PostingRunJournal::sending(const QByteArray &messageId, const QString &name)
{
    return m_journal ? kept(m_journal->sending(messageId, name)) : Result<void>();
}

Result<void> PostingRunJournal::failed(const QString &group, const QString &reason)
{
    return m_journal ? kept(m_journal->failed(group, reason)) : Result<void>();
}

Result<void> PostingRunJournal::verdict(const QString &name, int code, const QString &replyLine)
{
    return m_journal ? kept(m_journal->verdict(name, code, replyLine)) : Result<void>();
}

Result<void> PostingRunJournal::confirmed(const QString &name, const QString &replyLine)
{
    return m_journal ? kept(m_journal->confirmed(name, replyLine)) : Result<void>();
}

Result<void> PostingRunJournal::step(const PostingRunBatch &batch, bool articleGoes, const QByteArray &messageId,
                                     const QString &articleProblem)
{
    // Refused names are journaled as failed first; then either one sending entry under the batch
    // name or, when the article cannot go, a failed entry per group carrying articleProblem.
    // Example: taken a, b, c with b refused gives failed(b) then sending(id, the name of a and c).
    // The first failed write returns at once, leaving later entries unwritten.
    for (const auto &[group, problem] : batch.refused) {
        if (Result<void> written = failed(group, problem); !written)
            return written;
    }
    if (articleGoes)
        return sending(messageId, batchName(batch.groups));
    for (const QString &group : batch.groups) {
        if (Result<void> written = failed(group, articleProblem); !written)
            return written;
    }
    return {};
}

Result<void> PostingRunJournal::confirmed(const QByteArray &messageId, const QString &name, const QString &replyLine)
{
    return m_journal ? kept(m_journal->confirmed(messageId, name, replyLine)) : Result<void>();
}

Result<void> PostingRunJournal::unresolved(const QByteArray &messageId, const QString &name, const QString &reason)
{
    return m_journal ? kept(m_journal->unresolved(messageId, name, reason)) : Result<void>();
}

void PostingRunJournal::finish()
{
    // With no journal held (none begun, already finished, or dropped after a failed write) there
    // is nothing to finish.
    if (!m_journal)
        return;
    // Failing to remove a finished journal loses nothing: it says the run is over.
    (void)m_journal->finish();
    m_journal.reset();
}

} // namespace Quorvane
