#pragma once

#include "posting/PostInputs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace Quorvane {

class GroupQueue;

/**
 * @short The groups the next article of a run goes to, as a step takes them and the preview shows them.
 *
 * first() reads (without taking) the queue's first group, or its first @p groupsPerArticle groups
 * for a crosspost; a name that cannot be posted to leaves the batch with its reason, and the others
 * go on.
 */
struct PostingRunBatch
{
    QStringList taken;                          ///< the queue's first groups, as the step takes them
    QStringList groups;                         ///< those that can be posted to
    QList<std::pair<QString, QString>> refused; ///< the others, each with why

    static PostingRunBatch first(const GroupQueue &queue, int groupsPerArticle, const PostInputs &article);
};

} // namespace Quorvane
