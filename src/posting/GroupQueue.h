#pragma once

#include <QString>
#include <QStringList>

namespace Quorvane {

/**
 * The ordered list of groups a posting run works through: the run reads the first group and
 * removes it once per step. The group list model implements it; removeFirst() must be cheap.
 */
class GroupQueue
{
public:
    virtual ~GroupQueue() = default;

    virtual int count() const = 0;
    /** The first group; only called while count() > 0. */
    virtual QString first() const = 0;
    /** Removes the first group; only called while count() > 0. */
    virtual void removeFirst() = 0;
    /** Every group, in order (read once when a run starts, for its journal). */
    virtual QStringList groups() const = 0;
    /** The first @p count groups (fewer when the queue is shorter), in order. */
    virtual QStringList firstGroups(int count) const
    {
        const QStringList all = groups();
        return all.first(qBound(qsizetype(0), qsizetype(count), all.size()));
    }
};

} // namespace Quorvane
