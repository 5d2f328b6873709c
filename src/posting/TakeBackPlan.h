#pragma once

#include "posting/PostingRun.h"
#include "posting/RunArticle.h"
#include "posting/RunState.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Quorvane {

struct PastRun;

/** What a withdrawal or correction about to start needs: a new one, or one to resume. */
struct TakeBackStart
{
    TakeBack takeBack;
    /** The run taken back, as the history keeps it: its server, interval, sender and groups per article. */
    RunArticle original;
    /** The articles to send now (the rest of an interrupted one, else every target). */
    QList<EarlierArticle> left;
    /** An interrupted withdrawal or correction of the run, to be adopted; none: a new one. */
    std::optional<RunState> resumed;
};

/**
 * @short What a withdrawal or a correction of a past run sends, and what is left of one that was
 * interrupted.
 *
 * A withdrawal sends one cancel per article the server took; a correction one new article per
 * such article, to the same groups (the same batches when the run crossposted). The plan is fixed
 * when the run starts and kept in its journal, so a resumed run sends what is left of the same
 * plan, never a new one. Pure functions; nothing is kept.
 */
class TakeBackPlan
{
public:
    /** The withdrawal of every article of @p run that the server took. */
    static TakeBack withdrawal(const PastRun &run);
    /** The correction of every article of @p run that the server took. */
    static TakeBack correction(const PastRun &run);
    /**
     * The replacement of @p earlier by a new run of @p batches (the groups of each new article, in
     * order): each new article supersedes the earlier article that held the first of its groups
     * that an earlier article held and that no new article before it supersedes already, so every
     * earlier article is superseded once at most. A new article none is left for goes plainly.
     * A target names the earlier Message-ID and the new article's groups.
     */
    static TakeBack replacement(const PastRun &earlier, const QList<QStringList> &batches);
    /**
     * The groups that keep an article of @p earlier after @p replacement: those dropped from the
     * list, and those of an earlier article that no new article supersedes. In the order of @p earlier.
     */
    static QStringList keptGroups(const PastRun &earlier, const TakeBack &replacement);

    /** Where a withdrawal or correction read from its journal stands, article by article. */
    struct Progress
    {
        /** The earlier articles whose take-back was sent without a verdict, in the order of RunState::unknownBatches().
         */
        QList<EarlierArticle> unknown;
        /** The earlier articles of which nothing was sent yet, in the plan's order. */
        QList<EarlierArticle> left;
    };

    /**
     * What became of each article of @p state's plan. The journal lists the groups of the plan's
     * articles one after the other, so the n-th article owns the n-th stretch of groups: a group
     * named twice (two articles to one group) is told apart by its place, never by its name. A
     * journal whose groups are not the plan's is refused as damaged.
     */
    static Result<Progress> progress(const RunState &state);
    /**
     * The articles of @p state's plan of which nothing was sent yet; those sent without a verdict
     * are the run's to look up (adopt()). Empty for a journal progress() refuses.
     */
    static QList<EarlierArticle> left(const RunState &state);
    /** The groups of each of @p targets, for a BatchQueue. */
    static QList<QStringList> batches(const QList<EarlierArticle> &targets);

    /**
     * The article factory of a run that carries out @p takeBack: the cancel of each target (from the
     * sender of @p inputs), or @p inputs with @p followupTo superseding it (with a Cancel-Lock when
     * @p lock). @p secret makes the Cancel-Keys (none when empty). The run asks for its articles in
     * the order of @p takeBack's targets, so the k-th article asked for a batch of groups is for the
     * k-th target with those groups: two articles of the run to one group are each taken back once.
     * For a replacement, a batch without a target is @p inputs plainly (with a Cancel-Lock when
     * @p lock).
     */
    static PostingRun::ArticleFactory factory(const TakeBack &takeBack, const PostInputs &inputs,
                                              const QStringList &followupTo, const QByteArray &secret, bool lock);

    /**
     * Prepares the withdrawal (or correction, by @p kind) of the run @p runId (or
     * RunHistory::lastName()) of the history beside @p journalFolder: an interrupted one of that run
     * is resumed rather than begun again. Refused while one of that run is under way (in this or
     * another process), for a withdrawal itself, and for a run of which the server took nothing.
     */
    static Result<TakeBackStart> prepare(const QString &journalFolder, const QString &runId, TakeBack::Kind kind);

    /**
     * The replacement of the run @p runId of the history beside @p journalFolder by a new run of
     * @p batches. Nothing (and no problem) when that run is no longer in the history. Refused while
     * a journal of that run is still in the data folder (it did not finish, or is under way): its
     * articles are not all known yet.
     */
    static Result<std::optional<TakeBack>> prepareReplacement(const QString &journalFolder, const QString &runId,
                                                              const QList<QStringList> &batches);

    /** "Withdraw the article from N groups?" (N: the groups of every target). */
    static QString withdrawQuestion(const TakeBack &takeBack);
    /** The warning for a run posted without a Cancel-Lock, shown before it is taken back. */
    static QString noLockWarning();
};

} // namespace Quorvane
