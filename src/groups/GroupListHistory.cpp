#include "GroupListHistory.h"

#include <utility>

namespace Quorvane {

GroupListHistory::GroupListHistory(QObject *parent)
    : QObject(parent)
{
}

quint64 GroupListHistory::remember(GroupNames names, const QString &label)
{
    return push(State{std::move(names), label, 0, {}, 0});
}

quint64 GroupListHistory::rememberDeletion(const GroupNames &list, std::vector<qsizetype> rows, const QString &label)
{
    const qsizetype countAfter = list.count() - qsizetype(rows.size());
    GroupNames deleted = list.pick(rows);
    return push(State{std::move(deleted), label, 0, std::move(rows), countAfter});
}

quint64 GroupListHistory::push(State state)
{
    const bool could = canUndo();
    const quint64 id = m_nextId++;
    state.id = id;
    m_states.push_back(std::move(state));
    while (qsizetype(m_states.size()) > Depth)
        m_states.pop_front();
    if (!could)
        emit canUndoChanged(true);
    return id;
}

std::optional<GroupListHistory::State> GroupListHistory::takeLatest()
{
    if (m_states.empty())
        return std::nullopt;
    State latest = std::move(m_states.back());
    m_states.pop_back();
    if (m_states.empty())
        emit canUndoChanged(false);
    return latest;
}

std::optional<GroupListHistory::State> GroupListHistory::takeLatest(quint64 id)
{
    if (m_states.empty() || m_states.back().id != id)
        return std::nullopt;
    return takeLatest();
}

qsizetype GroupListHistory::memoryUsed() const
{
    qsizetype bytes = 0;
    for (const State &state : m_states)
        bytes += state.names.memoryUsed() + qsizetype(state.deletedRows.size() * sizeof(qsizetype));
    return bytes;
}

} // namespace Quorvane
