#include "posting/GroupListQueue.h"

#include "groups/GroupListModel.h"

#include <algorithm>
#include <limits>

namespace Quorvane {

GroupListQueue::GroupListQueue(GroupListModel *model)
    : m_model(model)
{
}

int GroupListQueue::count() const
{
    if (!m_model)
        return 0;
    // A run over more than two thousand million groups is beyond any server; the count is held
    // there rather than wrapped.
    return int(std::min<qsizetype>(m_model->count(), std::numeric_limits<int>::max()));
}

QString GroupListQueue::first() const
{
    return m_model ? m_model->text(1) : QString();
}

void GroupListQueue::removeFirst()
{
    if (m_model && m_model->count() > 0)
        m_model->removeFirst();
}

QStringList GroupListQueue::groups() const
{
    return firstGroups(count());
}

QStringList GroupListQueue::firstGroups(int count) const
{
    QStringList result;
    if (!m_model)
        return result;
    const qsizetype last = std::min<qsizetype>(m_model->count(), std::max(count, 0));
    result.reserve(last);
    for (qsizetype position = 1; position <= last; ++position)
        result.append(m_model->text(position));
    return result;
}

} // namespace Quorvane
