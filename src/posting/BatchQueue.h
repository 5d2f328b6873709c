#pragma once

#include "posting/GroupQueue.h"

#include <QList>
#include <QStringList>

namespace Quorvane {

/**
 * @short A group queue made of fixed batches: each batch is the Newsgroups list of one article.
 *
 * firstGroups() gives the first batch (what is left of it) whatever count is asked for, so a run
 * over this queue sends exactly the batches it was given, as a withdrawal or a correction must
 * (the same groups per article as the run it takes back). Emits nothing.
 */
class BatchQueue : public GroupQueue
{
public:
    explicit BatchQueue(const QList<QStringList> &batches);

    int count() const override { return m_count; }
    QString first() const override;
    void removeFirst() override;
    QStringList groups() const override;
    QStringList firstGroups(int count) const override;

    /** The size of the largest batch (at least 1): the groups per article a run over it must use. */
    int largestBatch() const;

private:
    QList<QStringList> m_batches;
    int m_count = 0;
};

} // namespace Quorvane
