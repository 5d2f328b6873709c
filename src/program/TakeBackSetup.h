#pragma once

#include "posting/GroupQueue.h"
#include "posting/PostInputs.h"
#include "posting/TakeBackPlan.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

namespace Quorvane {

class PostingJob;

/**
 * @short Sets a PostingJob up to withdraw or correct a past run, for the window and the command line alike.
 *
 * queue() gives the job's queue: the batches of the articles left, each the groups of one earlier
 * article. configure() makes every article of the job's runs the cancel or the superseding article
 * of its earlier article (the Cancel-Key from @p secret; the new articles' Cancel-Lock when @p lock),
 * journals what the run takes back, and adopts an interrupted withdrawal or correction so its
 * unknown verdicts are looked up first. Nothing is sent before the job starts.
 */
namespace TakeBackSetup {

std::unique_ptr<GroupQueue> queue(const TakeBackStart &start);

/** Returns the number of articles the job will send or look up. */
int configure(PostingJob &job, const TakeBackStart &start, const PostInputs &inputs, const QStringList &followupTo,
              const QByteArray &secret, bool lock);

/**
 * Makes the job's run the replacement @p replacement (TakeBackPlan::replacement()) of @p inputs:
 * every article that has a target supersedes it with its Cancel-Key (from @p secret), the others go
 * plainly; all carry a Cancel-Lock when @p lock and there is a secret. The run posts its own group
 * list as any run does, and is journaled with what it replaces, so a resume (call this before the
 * job adopts the journal) sends the rest of the same plan.
 */
void configureReplacement(PostingJob &job, const TakeBack &replacement, const PostInputs &inputs,
                          const QStringList &followupTo, const QByteArray &secret, bool lock);

} // namespace TakeBackSetup

} // namespace Quorvane
