#pragma once

#include "posting/RunArticle.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Quorvane {

/**
 * @short The articles of a run that were sent without a verdict, to be looked up with STAT.
 *
 * Each keeps its groups (one, or a crosspost batch), its Message-ID, the article's own bytes (what
 * was sent, so that it goes again exactly so, whatever the run posts now) and why no verdict came. next()
 * gives the first not yet looked up in this round; skip() leaves one for the user (the server gave no
 * clear answer), startRound() looks them all up again (a new start, a new connection). noteAll()
 * hands each one not yet given its provisional report record to the caller once.
 */
class PostingRunLookups
{
public:
    struct Unknown
    {
        QStringList groups;
        QByteArray messageId;
        QByteArray bytes;     ///< the article as it was sent (without the POST command)
        RunArticle article;   ///< the run's article it was made of, for a journal of its own
        QString reason;       ///< why no verdict came
        bool noted = false;   ///< the provisional record is written
        bool skipped = false; ///< looked up without a clear answer in this round
    };

    void add(const QStringList &groups, const QByteArray &messageId, const QByteArray &bytes, const RunArticle &article,
             const QString &reason, bool noted = false);
    void clear() { m_unknown.clear(); }
    bool isEmpty() const { return m_unknown.isEmpty(); }
    const QList<Unknown> &all() const { return m_unknown; }

    /** The groups of every unknown article, in order. */
    QStringList groups() const;
    /** The next article to look up in this round, or null. */
    const Unknown *next() const;
    /** Looks every article up again. */
    void startRound();
    /** Takes the article sent to @p groups as @p messageId off the list and gives it; none when it is not there. */
    std::optional<Unknown> take(const QStringList &groups, const QByteArray &messageId);
    /** Leaves the article sent to @p groups as @p messageId for the user in this round. */
    void skip(const QStringList &groups, const QByteArray &messageId);
    /** Calls @p note once for each article whose provisional record is not written yet. */
    template <typename Note> void noteAll(Note note)
    {
        for (Unknown &unknown : m_unknown) {
            if (!unknown.noted) {
                unknown.noted = true;
                note(unknown);
            }
        }
    }

private:
    qsizetype indexOf(const QStringList &groups, const QByteArray &messageId) const;

    QList<Unknown> m_unknown;
};

} // namespace Quorvane
