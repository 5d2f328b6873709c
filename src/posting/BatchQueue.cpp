/*
 * Keeps the non-empty batches in order with a running group total; removeFirst() takes groups one
 * at a time and drops a batch once it is used up, so firstGroups() yields what is left of the
 * front batch.
 */
#include "posting/BatchQueue.h"

namespace Quorvane {

BatchQueue::BatchQueue(const QList<QStringList> &batches)
{
    for (const QStringList &batch : batches) {
        if (batch.isEmpty())
            continue;
        m_batches.append(batch);
        m_count += int(batch.size());
    }
}

QString BatchQueue::first() const
{
    return m_batches.constFirst().constFirst();
}

void BatchQueue::removeFirst()
{
    m_batches.first().removeFirst();
    if (m_batches.constFirst().isEmpty())
        m_batches.removeFirst();
    --m_count;
}

QStringList BatchQueue::groups() const
{
    QStringList all;
    all.reserve(m_count);
    for (const QStringList &batch : m_batches)
        all += batch;
    return all;
}

QStringList BatchQueue::firstGroups(int) const
{
    return m_batches.isEmpty() ? QStringList() : m_batches.constFirst();
}

int BatchQueue::largestBatch() const
{
    // Starting at 1 keeps the result at least 1 even when the queue is empty.
    qsizetype largest = 1;
    for (const QStringList &batch : m_batches)
        largest = std::max(largest, batch.size());
    return int(largest);
}

} // namespace Quorvane
