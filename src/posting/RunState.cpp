/*
 * Derives the views that resuming and the history need from a run's per-group outcomes. Each
 * method walks the groups in the run's order and keeps that order in its result.
 */
#include "posting/RunState.h"

#include "posting/Crosspost.h"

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

QList<QStringList> RunState::batchesLeft() const
{
    return crosspostBatches(groupsLeft(), article.groupsPerArticle);
}

QList<UnknownBatch> RunState::unknownBatches() const
{
    QList<UnknownBatch> batches;
    for (const GroupOutcome &outcome : groups) {
        if (outcome.state != GroupOutcome::State::Unknown)
            continue;
        // Groups of one crossposted article share a Message-ID and are merged in order of first
        // appearance: a (id1), b posted, c (id1), d (id2) gives [a, c] for id1 and [d] for id2.
        auto batch = std::find_if(batches.begin(), batches.end(),
                                  [&](const UnknownBatch &b) { return b.messageId == outcome.messageId; });
        if (batch == batches.end())
            batches.append(UnknownBatch{{outcome.group}, outcome.messageId});
        else
            batch->groups.append(outcome.group);
    }
    return batches;
}

bool RunState::unfinished() const
{
    // A journal cut off before its start record, or closed by "finished", never counts, whatever
    // its groups say; otherwise a single left or unknown group is enough.
    return started && !finished && (count(GroupOutcome::State::Left) > 0 || count(GroupOutcome::State::Unknown) > 0);
}

} // namespace Quorvane
