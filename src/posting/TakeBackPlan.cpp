#include "posting/TakeBackPlan.h"

#include "posting/CancelLock.h"
#include "posting/Crosspost.h"
#include "posting/JournalReader.h"
#include "posting/RunHistory.h"
#include "posting/RunJournal.h"
#include "posting/RunRecovery.h"
#include "posting/TakeBackArticle.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

TakeBack plan(TakeBack::Kind kind, const PastRun &run)
{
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

TakeBack TakeBackPlan::replacement(const PastRun &earlier, const QList<QStringList> &batches)
{
    const QList<EarlierArticle> articles = earlier.postedArticles();
    QHash<QString, qsizetype> holder; // group -> the earlier article that held it
    for (qsizetype i = 0; i < articles.size(); ++i) {
        for (const QString &group : articles.at(i).groups)
            holder.insert(group, i);
    }
    QList<bool> taken(articles.size(), false);
    TakeBack replacement{TakeBack::Kind::Replace, earlier.id, {}};
    for (const QStringList &batch : batches) {
        for (const QString &group : batch) {
            const auto found = holder.constFind(group);
            if (found == holder.constEnd() || taken.at(*found))
                continue;
            taken[*found] = true;
            replacement.targets.append(EarlierArticle{articles.at(*found).messageId, batch});
            break;
        }
    }
    return replacement;
}

QStringList TakeBackPlan::keptGroups(const PastRun &earlier, const TakeBack &replacement)
{
    QSet<QByteArray> superseded;
    for (const EarlierArticle &target : replacement.targets)
        superseded.insert(target.messageId);
    QStringList kept;
    for (const EarlierArticle &article : earlier.postedArticles()) {
        if (!superseded.contains(article.messageId))
            kept += article.groups;
    }
    return kept;
}

Result<TakeBackPlan::Progress> TakeBackPlan::progress(const RunState &state)
{
    Progress progress;
    QHash<QByteArray, EarlierArticle> unknownById;
    qsizetype position = 0;
    for (const EarlierArticle &target : state.article.takeBack.targets) {
        const QList<GroupOutcome> stretch = state.groups.mid(position, target.groups.size());
        position += target.groups.size();
        QStringList names;
        for (const GroupOutcome &outcome : stretch)
            names.append(outcome.group);
        if (names != target.groups)
            return Problem{QCoreApplication::translate("TakeBackPlan",
                                                       "%1: the journal's groups are not those of the articles it "
                                                       "takes back; it is damaged, and nothing more is sent from it.")
                               .arg(state.path)};
        const bool untouched = std::all_of(stretch.cbegin(), stretch.cend(), [](const GroupOutcome &outcome) {
            return outcome.state == GroupOutcome::State::Left;
        });
        if (untouched) {
            progress.left.append(target);
            continue;
        }
        for (const GroupOutcome &outcome : stretch) {
            if (outcome.state == GroupOutcome::State::Unknown)
                unknownById.insert(outcome.messageId, target);
        }
    }
    for (const UnknownBatch &batch : state.unknownBatches()) {
        const auto target = unknownById.constFind(batch.messageId);
        if (target == unknownById.constEnd())
            return Problem{QCoreApplication::translate("TakeBackPlan",
                                                       "%1: an article was sent to groups the plan does not have; the "
                                                       "journal is damaged, and nothing more is sent from it.")
                               .arg(state.path)};
        progress.unknown.append(*target);
    }
    return progress;
}

QList<EarlierArticle> TakeBackPlan::left(const RunState &state)
{
    const Result<Progress> found = progress(state);
    return found ? found->left : QList<EarlierArticle>();
}

QList<QStringList> TakeBackPlan::batches(const QList<EarlierArticle> &targets)
{
    QList<QStringList> batches;
    batches.reserve(targets.size());
    for (const EarlierArticle &target : targets)
        batches.append(target.groups);
    return batches;
}

PostingRun::ArticleFactory TakeBackPlan::factory(const TakeBack &takeBack, const PostInputs &inputs,
                                                 const QStringList &followupTo, const QByteArray &secret, bool lock)
{
    // The targets of each batch of groups in the plan's order, and how many of them were made.
    QHash<QString, QList<EarlierArticle>> byBatch;
    for (const EarlierArticle &target : takeBack.targets)
        byBatch[batchName(target.groups)].append(target);
    auto made = std::make_shared<QHash<QString, qsizetype>>();
    const bool withdraw = takeBack.kind == TakeBack::Kind::Withdraw;
    const bool replace = takeBack.kind == TakeBack::Kind::Replace;
    return [byBatch, made, withdraw, replace, inputs, followupTo, secret, lock](const QStringList &groups,
                                                                                const QByteArray &id) {
        const QString name = batchName(groups);
        const QList<EarlierArticle> targets = byBatch.value(name);
        qsizetype &next = (*made)[name];
        if (next >= targets.size() && replace) {
            // A group the earlier run did not reach (or whose article another one supersedes): a plain copy.
            ArticleOptions options{groups, followupTo};
            if (lock && !secret.isEmpty())
                options.cancelLock = CancelLock::lock(secret, id);
            return ArticleComposer::compose(inputs, options, id);
        }
        if (next >= targets.size())
            return ComposedArticle{{}, u"Not sent: the groups are not those of an article of the run."_s};
        const EarlierArticle &target = targets.at(next++);
        return withdraw ? TakeBackArticle::cancel(inputs, target, id, secret)
                        : TakeBackArticle::supersede(inputs, followupTo, target, id, secret, lock);
    };
}

Result<TakeBackStart> TakeBackPlan::prepare(const QString &journalFolder, const QString &runId, TakeBack::Kind kind)
{
    const Result<PastRun> run = RunHistory(journalFolder).run(runId);
    if (!run)
        return run.problem();
    const bool withdraw = kind == TakeBack::Kind::Withdraw;
    if (run->state.article.takeBack.kind == TakeBack::Kind::Withdraw)
        return Problem{
            QCoreApplication::translate("TakeBackPlan", "The run %1 is itself a withdrawal; it cannot be taken back.")
                .arg(run->id)};
    // One withdrawal or correction of a run at a time: a second one beside it would send twice.
    const QDir dir(journalFolder);
    for (const QString &name : dir.entryList({RunJournal::fileNamePattern()}, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        if (!RunJournal::isInUse(path))
            continue;
        if (const Result<RunState> state = JournalReader::read(path); state && state->article.takeBack.runId == run->id)
            return Problem{
                QCoreApplication::translate("TakeBackPlan", "A withdrawal or correction of the run %1 is under way.")
                    .arg(run->id)};
    }
    for (const RunState &open : RunRecovery::unfinishedTakeBacks(journalFolder)) {
        if (open.article.takeBack.runId != run->id || open.article.takeBack.kind != kind)
            continue;
        const Result<Progress> done = progress(open);
        if (!done)
            return done.problem();
        // The resumed run's journal lists what it still covers: the articles it looks up first,
        // then those left. So a second interruption resumes from that, and nothing taken back
        // under the first journal is sent again.
        TakeBack rest{kind, run->id, done->unknown + done->left};
        return TakeBackStart{std::move(rest), run->state.article, done->left, open};
    }
    const TakeBack takeBack = withdraw ? withdrawal(*run) : correction(*run);
    if (takeBack.targets.isEmpty())
        return Problem{QCoreApplication::translate("TakeBackPlan",
                                                   "The server took no article of the run %1: there is nothing to %2.")
                           .arg(run->id, withdraw ? QCoreApplication::translate("TakeBackPlan", "withdraw")
                                                  : QCoreApplication::translate("TakeBackPlan", "correct"))};
    return TakeBackStart{takeBack, run->state.article, takeBack.targets, std::nullopt};
}

Result<std::optional<TakeBack>> TakeBackPlan::prepareReplacement(const QString &journalFolder, const QString &runId,
                                                                 const QList<QStringList> &batches)
{
    // A journal of the run (its first part, or a later part continuing it) still waits or is in use.
    const QDir dir(journalFolder);
    QHash<QString, QString> continues; // journal -> the journal it continues
    for (const QString &name : dir.entryList({RunJournal::fileNamePattern()}, QDir::Files, QDir::Name)) {
        const Result<RunState> state = JournalReader::read(dir.filePath(name));
        continues.insert(name, state ? state->continues : QString());
    }
    // The parts a later part replaced are in the history already.
    const QDir history(RunHistory::folderOf(journalFolder));
    const auto continued = [&](const QString &name) {
        if (continues.contains(name))
            return continues.value(name);
        const Result<RunState> kept = JournalReader::read(history.filePath(name));
        return kept ? kept->continues : QString();
    };
    const QStringList waiting = continues.keys();
    for (const QString &last : waiting) {
        QString name = last;
        for (int step = 0; !name.isEmpty() && step < 64; ++step) {
            if (RunHistory::idOfJournal(name) == runId)
                return Problem{QCoreApplication::translate("TakeBackPlan",
                                                           "The run %1 has not finished: \"quorvane resume\" "
                                                           "finishes it (or it is under way); its copies are "
                                                           "replaced once it is over.")
                                   .arg(runId)};
            name = continued(name);
        }
    }
    const Result<PastRun> run = RunHistory(journalFolder).run(runId);
    if (!run)
        return std::optional<TakeBack>();
    return std::optional<TakeBack>(replacement(*run, batches));
}

QString TakeBackPlan::withdrawQuestion(const TakeBack &takeBack)
{
    qsizetype groups = 0;
    for (const EarlierArticle &target : takeBack.targets)
        groups += target.groups.size();
    return QCoreApplication::translate("TakeBackPlan", "Withdraw the article from %1 groups?").arg(groups);
}

QString TakeBackPlan::noLockWarning()
{
    return QCoreApplication::translate(
        "TakeBackPlan", "This run was posted without a Cancel-Lock. The withdrawal can still be sent, but many servers "
                        "refuse a cancel that carries no matching key; Check tells afterwards what really happened.");
}

} // namespace Quorvane
