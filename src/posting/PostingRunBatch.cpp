/*
 * Splits the queue's first group, or its first groupsPerArticle groups, into names that can be
 * posted to and refused ones, taking each refused name's reason from ArticleComposer; the queue
 * itself is only read.
 */
#include "posting/PostingRunBatch.h"

#include "posting/ArticleComposer.h"
#include "posting/GroupQueue.h"

namespace Quorvane {

PostingRunBatch PostingRunBatch::first(const GroupQueue &queue, int groupsPerArticle, const PostInputs &article)
{
    PostingRunBatch batch;
    batch.taken = groupsPerArticle == 1 ? QStringList{queue.first()} : queue.firstGroups(groupsPerArticle);
    for (const QString &group : std::as_const(batch.taken)) {
        if (ArticleComposer::groupNameProblem(group).isEmpty())
            batch.groups.append(group);
        else
            batch.refused.append({group, ArticleComposer::compose(article, group).problem});
    }
    return batch;
}

} // namespace Quorvane
