#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Quorvane {

/**
 * @short The articles of a run that were sent without a verdict, to be looked up with STAT.
 *
 * Each keeps its groups (one, or a crosspost batch), its Message-ID and why no verdict came. next()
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
        QString reason;       ///< why no verdict came
        bool noted = false;   ///< the provisional record is written
        bool skipped = false; ///< looked up without a clear answer in this round
    };

    void add(const QStringList &groups, const QByteArray &messageId, const QString &reason, bool noted = false);
    void clear() { m_unknown.clear(); }
    bool isEmpty() const { return m_unknown.isEmpty(); }
    const QList<Unknown> &all() const { return m_unknown; }

    /** The groups of every unknown article, in order. */
    QStringList groups() const;
    /** The next article to look up in this round, or null. */
    const Unknown *next() const;
    /** Looks every article up again. */
    void startRound();
    /** Takes the article sent to @p groups as @p messageId off the list; false when it is not there. */
    bool take(const QStringList &groups, const QByteArray &messageId);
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
