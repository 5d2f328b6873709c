/*
 * Plans the withdrawal or correction of a past run and produces the articles for it. prepare()
 * loads the run and refuses a run that is itself a withdrawal or that a journal in use is already
 * taking back. It then resumes an unfinished take-back of the same kind, or starts one whose
 * targets are the run's posted articles. batches() turns the targets into group batches, and
 * factory() composes the cancel or superseding article for the target whose groups match each
 * batch. left() picks the targets of a resumed take-back that still need sending.
 */
#include "posting/TakeBackPlan.h"

#include "posting/Crosspost.h"
#include "posting/JournalReader.h"
#include "posting/RunHistory.h"
#include "posting/RunJournal.h"
#include "posting/RunRecovery.h"
#include "posting/TakeBackArticle.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

TakeBack plan(TakeBack::Kind kind, const PastRun &run)
{
    // The targets are what PastRun::postedArticles() returns for the run; prepare() refuses an
    // empty list.
    return TakeBack{kind, run.id, run.postedArticles()};
}

} // namespace

TakeBack TakeBackPlan::withdrawal(const PastRun &run)
{
    return plan(TakeBack::Kind::Withdraw, run);
}

TakeBack TakeBackPlan::correction(const PastRun &run)
{
    return plan(TakeBack::Kind::Supersede, run);
}

QList<EarlierArticle> TakeBackPlan::left(const RunState &state)
{
    // A group holds its target's article: anything but Left means that article was dealt with.
    QSet<QString> touched;
    for (const GroupOutcome &outcome : state.groups) {
        if (outcome.state != GroupOutcome::State::Left)
            touched.insert(outcome.group);
    }
    QList<EarlierArticle> targets;
    for (const EarlierArticle &target : state.article.takeBack.targets) {
        // A target counts as sent if any one of its groups was touched. Example: a target for {a,
        // b}, where a has any state other than Left and b is Left, is not sent again.
        const bool sent = std::any_of(target.groups.cbegin(), target.groups.cend(),
                                      [&touched](const QString &group) { return touched.contains(group); });
        if (!sent)
            targets.append(target);
    }
    return targets;
}

QList<QStringList> TakeBackPlan::batches(const QList<EarlierArticle> &targets)
{
    QList<QStringList> batches;
    batches.reserve(targets.size());
    // One batch per target, in target order, so each target's groups stay together and factory()
    // can find the target again through batchName().
    for (const EarlierArticle &target : targets)
        batches.append(target.groups);
    return batches;
}

PostingRun::ArticleFactory TakeBackPlan::factory(const TakeBack &takeBack, const PostInputs &inputs,
                                                 const QStringList &followupTo, const QByteArray &secret, bool lock)
{
    QHash<QString, EarlierArticle> byBatch;
    // Keyed by batchName(); of two targets with the same groups, only the later one is kept.
    for (const EarlierArticle &target : takeBack.targets)
        byBatch.insert(batchName(target.groups), target);
    const bool withdraw = takeBack.kind == TakeBack::Kind::Withdraw;
    // Captures everything by value, so the factory stays usable after the caller's arguments are
    // gone.
    return [byBatch, withdraw, inputs, followupTo, secret, lock](const QStringList &groups, const QByteArray &id) {
        const auto target = byBatch.constFind(batchName(groups));
        if (target == byBatch.constEnd())
            return ComposedArticle{{}, u"Not sent: the groups are not those of an article of the run."_s};
        return withdraw ? TakeBackArticle::cancel(inputs, *target, id, secret)
                        : TakeBackArticle::supersede(inputs, followupTo, *target, id, secret, lock);
    };
}

Result<TakeBackStart> TakeBackPlan::prepare(const QString &journalFolder, const QString &runId, TakeBack::Kind kind)
{
    const Result<PastRun> run = RunHistory(journalFolder).run(runId);
    if (!run)
        return run.problem();
    const bool withdraw = kind == TakeBack::Kind::Withdraw;
    // The check is on the loaded run's own take-back kind: a withdrawal run cannot be taken back.
    if (run->state.article.takeBack.kind == TakeBack::Kind::Withdraw)
        return Problem{
            QCoreApplication::translate("TakeBackPlan", "The run %1 is itself a withdrawal; it cannot be taken back.")
                .arg(run->id)};
    // One withdrawal or correction of a run at a time: a second one beside it would send twice.
    const QDir dir(journalFolder);
    // A journal in use for this run blocks a new start, whatever its kind.
    for (const QString &name : dir.entryList({RunJournal::fileNamePattern()}, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        if (!RunJournal::isInUse(path))
            continue;
        if (const Result<RunState> state = JournalReader::read(path); state && state->article.takeBack.runId == run->id)
            return Problem{
                QCoreApplication::translate("TakeBackPlan", "A withdrawal or correction of the run %1 is under way.")
                    .arg(run->id)};
    }
    // An unfinished take-back of the same kind is resumed with only its left() targets; one of the
    // other kind does not match, and a new plan is made instead.
    for (const RunState &open : RunRecovery::unfinishedTakeBacks(journalFolder)) {
        if (open.article.takeBack.runId == run->id && open.article.takeBack.kind == kind)
            return TakeBackStart{open.article.takeBack, run->state.article, left(open), open};
    }
    const TakeBack takeBack = withdraw ? withdrawal(*run) : correction(*run);
    // Nothing posted means nothing to take back; the message names the action asked for.
    if (takeBack.targets.isEmpty())
        return Problem{QCoreApplication::translate("TakeBackPlan",
                                                   "The server took no article of the run %1: there is nothing to %2.")
                           .arg(run->id, withdraw ? QCoreApplication::translate("TakeBackPlan", "withdraw")
                                                  : QCoreApplication::translate("TakeBackPlan", "correct"))};
    return TakeBackStart{takeBack, run->state.article, takeBack.targets, std::nullopt};
}

QString TakeBackPlan::withdrawQuestion(const TakeBack &takeBack)
{
    qsizetype groups = 0;
    for (const EarlierArticle &target : takeBack.targets)
        groups += target.groups.size();
    // Groups are summed per target, so a group that appears in two targets is counted twice.
    return QCoreApplication::translate("TakeBackPlan", "Withdraw the article from %1 groups?").arg(groups);
}

QString TakeBackPlan::noLockWarning()
{
    return QCoreApplication::translate(
        "TakeBackPlan", "This run was posted without a Cancel-Lock. The withdrawal can still be sent, but many servers "
                        "refuse a cancel that carries no matching key; Check tells afterwards what really happened.");
}

} // namespace Quorvane
