#include "posting/RunState.h"

#include <algorithm>

namespace Quorvane {

int RunState::count(GroupOutcome::State state) const
{
    return int(std::count_if(groups.cbegin(), groups.cend(),
                             [state](const GroupOutcome &outcome) { return outcome.state == state; }));
}

QStringList RunState::groupsLeft() const
{
    QStringList left;
    for (const GroupOutcome &outcome : groups) {
        if (outcome.state == GroupOutcome::State::Left)
            left.append(outcome.group);
    }
    return left;
}

QList<GroupOutcome> RunState::unknown() const
{
    QList<GroupOutcome> result;
    for (const GroupOutcome &outcome : groups) {
        if (outcome.state == GroupOutcome::State::Unknown)
            result.append(outcome);
    }
    return result;
}

bool RunState::unfinished() const
{
    return started && !finished && (count(GroupOutcome::State::Left) > 0 || count(GroupOutcome::State::Unknown) > 0);
}

} // namespace Quorvane
