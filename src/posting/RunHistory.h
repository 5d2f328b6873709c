#pragma once

#include "app/Result.h"
#include "app/Translations.h"
#include "posting/RunState.h"
#include "posting/TakeBackArticle.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Quorvane {

/** One note on what was done to a past run after it ended (withdrawn, corrected, checked). */
struct RunNote
{
    QDateTime when; ///< UTC
    QString text;   ///< one line, e.g. "withdrawn: 3 cancels sent, 0 refused"
};

/** A finished run as the history keeps it: its parts read together, and the notes made since. */
struct PastRun
{
    QString id;          ///< the name of its first journal without "run-" and ".journal"
    QDateTime startedAt; ///< UTC
    RunState state;      ///< the article, the server, and the outcome of every group, all parts merged
    QList<RunNote> notes;
    QStringList files; ///< the journals of its parts, first part first, and its notes file

    int posted() const { return state.count(GroupOutcome::State::Posted); }
    int failed() const { return state.count(GroupOutcome::State::Failed); }
    /**
     * The articles the server took, in the run's order: each Message-ID with the groups it was
     * posted to (a crossposted batch is one article naming several groups).
     */
    QList<EarlierArticle> postedArticles() const;
    /** The notes in one line ("withdrawn …; checked …"), or empty. */
    QString notesText() const;
    /** The subject as a list shows it: a withdrawal or correction says which run it took back. */
    QString subjectText(Audience audience = Audience::Record) const;
    /**
     * One line for a list of runs: the id, the local date and time, the server, "P posted, F failed",
     * the subject and the notes, separated by two blanks; control characters escaped.
     */
    QString listLine() const;
};

/**
 * @short The history of finished runs, kept in the folder "history" of the data folder.
 *
 * A run journal that is over is moved there whole (keep()) instead of being removed: the journal
 * already holds the date, the server, the sender, the subject, the groups, and each article's
 * Message-ID and verdict. A run resumed after an interruption has several journals, each naming
 * the one it continues; the history reads them as one run, named by its first journal. A run is
 * listed once its last journal is finished. Notes on what was done to a run since are kept beside
 * it in "ID.notes", one line each, appended and synced. The folder is created 0700, and every file
 * is the user's alone (0600). Nothing is removed from the history except by remove().
 *
 * Works on files only; emits nothing.
 */
class RunHistory
{
public:
    /** The history kept beside the run journals of @p journalFolder (the data folder). */
    explicit RunHistory(const QString &journalFolder);

    /** "history" in @p journalFolder. */
    static QString folderOf(const QString &journalFolder);
    /**
     * Moves the journal at @p path (over: finished, or replaced by a later part of its run) into the
     * history beside it. When it cannot be moved, it is removed and the problem returned: a journal
     * that is over must never be taken for a run to resume.
     */
    static Result<void> keep(const QString &path);
    /** The id of the run whose first journal is @p path (its file name without "run-" and ".journal"). */
    static QString idOfJournal(const QString &path);
    /** "last": the name the commands take for the newest run. */
    static QString lastName() { return QStringLiteral("last"); }

    QString folder() const { return m_folder; }

    /** Every finished run, newest first; a part that cannot be read is left out and named in @p problems. */
    QList<PastRun> runs(QStringList *problems = nullptr) const;
    /** The run @p id, or the newest for lastName(). */
    Result<PastRun> run(const QString &id) const;
    /** Removes the run @p id (every part and its notes) from the history. */
    Result<void> remove(const QString &id);
    /** Adds the note @p text (one line) to the run @p id. */
    Result<void> addNote(const QString &id, const QString &text);

private:
    QString m_folder;
};

} // namespace Quorvane
