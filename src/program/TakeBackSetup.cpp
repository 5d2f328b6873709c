/*
 * Sets up a PostingJob's run to withdraw or replace earlier articles. queue() and configure()
 * split the articles left into the same batches with TakeBackPlan::batches(). configure() also
 * sets the Cancel-Lock source, the Followup-To groups and the take-back factory, and adopts a
 * resumed run. configureReplacement() does the same for a replacement plan but leaves the queue
 * and the groups per article alone.
 */
#include "program/TakeBackSetup.h"

#include "posting/BatchQueue.h"
#include "posting/CancelLock.h"
#include "posting/PostingRun.h"
#include "program/PostingJob.h"

namespace Quorvane::TakeBackSetup {

std::unique_ptr<GroupQueue> queue(const TakeBackStart &start)
{
    return std::make_unique<BatchQueue>(TakeBackPlan::batches(start.left));
}

int configure(PostingJob &job, const TakeBackStart &start, const PostInputs &inputs, const QStringList &followupTo,
              const QByteArray &secret, bool lock)
{
    const TakeBack &takeBack = start.takeBack;
    // A Cancel-Lock is added only to superseding articles and only when the secret is not empty;
    // any other kind gets none. The lambda captures the secret by value, so it still holds it when
    // the run calls it later.
    const bool locked = lock && !secret.isEmpty() && takeBack.kind == TakeBack::Kind::Supersede;
    PostingRun *run = job.run();
    run->setCancelLockSource(locked ? PostingRun::CancelLockSource([secret](const QByteArray &messageId) {
        return CancelLock::lock(secret, messageId);
    })
                                    : PostingRun::CancelLockSource());
    // The run's groups per article is the size of the largest batch; a second BatchQueue is built
    // from the same batches just to measure it.
    run->setGroupsPerArticle(BatchQueue(TakeBackPlan::batches(start.left)).largestBatch());
    run->setFollowupTo(followupTo);
    run->setTakeBack(takeBack, TakeBackPlan::factory(takeBack, inputs, followupTo, secret, locked));
    // Counts the articles left plus the unknown verdicts of a resumed run, since those are looked
    // up as well.
    int articles = int(start.left.size());
    if (start.resumed) {
        articles += int(start.resumed->unknownBatches().size());
        job.adopt(*start.resumed);
    }
    return articles;
}

void configureReplacement(PostingJob &job, const TakeBack &replacement, const PostInputs &inputs,
                          const QStringList &followupTo, const QByteArray &secret, bool lock)
{
    PostingRun *run = job.run();
    // Unlike configure(), the lock does not depend on the take-back kind: any article of a
    // replacement may carry one when there is a secret.
    const bool locked = lock && !secret.isEmpty();
    run->setCancelLockSource(locked ? PostingRun::CancelLockSource([secret](const QByteArray &messageId) {
        return CancelLock::lock(secret, messageId);
    })
                                    : PostingRun::CancelLockSource());
    run->setTakeBack(replacement, TakeBackPlan::factory(replacement, inputs, followupTo, secret, locked));
}

} // namespace Quorvane::TakeBackSetup
