#include "GroupListHistory.h"

#include <utility>

namespace Quorvane {

GroupListHistory::GroupListHistory(QObject *parent)
    : QObject(parent)
{
}

quint64 GroupListHistory::remember(GroupNames names, const QString &label)
{
    const bool could = canUndo();
    const quint64 id = m_nextId++;
    m_states.push_back(State{std::move(names), label, id});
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

} // namespace Quorvane
