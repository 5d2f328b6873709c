#include "GroupListHistory.h"

#include <algorithm>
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
    trim();
    if (!could)
        emit canUndoChanged(true);
    return id;
}

void GroupListHistory::setMemoryBudget(qsizetype bytes)
{
    m_budget = bytes;
    trim();
}

void GroupListHistory::trim()
{
    qsizetype dropped = 0;
    while (m_states.size() > 1 && (qsizetype(m_states.size()) > Depth || memoryUsed() > m_budget)) {
        m_states.pop_front();
        ++dropped;
    }
    if (dropped == 0)
        return;
    m_forgotten += dropped;
    emit forgotten(m_forgotten);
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
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        bytes += qsizetype(it->deletedRows.size() * sizeof(qsizetype));
        // Two states of one unchanged list share its arena: it is held once. (Ten states at most.)
        const auto sameArena = [&](const State &other) { return other.names.sharesArenaWith(it->names); };
        if (std::none_of(m_states.cbegin(), it, sameArena))
            bytes += it->names.memoryUsed();
    }
    return bytes;
}

} // namespace Quorvane
