/*
 * Keeps a bounded stack of earlier list states for Undo. push() gives each new state a fresh id,
 * trims the oldest to the depth and memory budget, and starts packing large whole lists in the
 * background. A packed result comes back on this thread through a QFutureWatcher and replaces the
 * state's names in takePacked(), found by id because the state may have been trimmed or taken
 * meanwhile. takeLatest() pops the newest state and unpacks it when needed.
 */
#include "GroupListHistory.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace Quorvane {

GroupListHistory::GroupListHistory(QObject *parent)
    : QObject(parent)
{
}

// A packing still running finishes on its own copy of the list; its result is then dropped.
GroupListHistory::~GroupListHistory() = default;

quint64 GroupListHistory::remember(GroupNames names, const QString &label)
{
    return push(State{std::move(names), label, 0, {}, 0, {}});
}

quint64 GroupListHistory::rememberDeletion(const GroupNames &list, std::vector<qsizetype> rows, const QString &label)
{
    // Counted before picking: a list of 100 names with rows {3, 7} deleted gives countAfter 98.
    const qsizetype countAfter = list.count() - qsizetype(rows.size());
    GroupNames deleted = list.pick(rows);
    return push(State{std::move(deleted), label, 0, std::move(rows), countAfter, {}});
}

quint64 GroupListHistory::push(State state)
{
    // Taken before the push, so canUndoChanged(true) is emitted only when the history goes from
    // empty to non-empty.
    const bool could = canUndo();
    const quint64 id = m_nextId++;
    state.id = id;
    m_states.push_back(std::move(state));
    // Trimming before packing keeps a state that is about to be dropped from being sent to a
    // worker.
    trim();
    packLater();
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
    // The size() > 1 test keeps the latest state: an eleventh state drops the oldest, and a budget
    // of 0 leaves only the newest.
    while (m_states.size() > 1 && (qsizetype(m_states.size()) > Depth || memoryUsed() > m_budget)) {
        m_states.pop_front();
        ++dropped;
    }
    if (dropped == 0)
        return;
    m_forgotten += dropped;
    // The signal carries the running total, not the number dropped by this trim.
    emit forgotten(m_forgotten);
}

void GroupListHistory::packLater()
{
    for (const State &state : m_states) {
        // Skipped: deletions, lists already packed or being packed, lists under PackMinimum, and
        // lists PackedNames::canPack() refuses.
        if (state.isDeletion() || !state.packed.isEmpty() || m_packing.count(state.id) ||
            state.names.memoryUsed() < PackMinimum || !PackedNames::canPack(state.names))
            continue;
        const quint64 id = state.id;
        m_packing.insert(id);
        // The worker packs its own copy (a reference to the same arena, which nobody changes while
        // it is shared); the watcher, a child, brings the result back to this thread.
        auto *watcher = new QFutureWatcher<PackedNames>(this);
        connect(watcher, &QFutureWatcher<PackedNames>::finished, this, [this, watcher, id] {
            watcher->deleteLater();
            // Runs on this thread; the state may be gone by then, trimmed or taken by Undo.
            takePacked(id, watcher->result());
        });
        watcher->setFuture(QtConcurrent::run([names = state.names] { return PackedNames::pack(names); }));
    }
}

void GroupListHistory::takePacked(quint64 id, PackedNames packed)
{
    m_packing.erase(id);
    const auto it = std::find_if(m_states.begin(), m_states.end(), [id](const State &s) { return s.id == id; });
    // An empty result leaves the names as they are; the names are cleared only once their packed
    // form is stored.
    if (it != m_states.end() && !packed.isEmpty()) {
        it->packed = std::move(packed);
        it->names = GroupNames();
        emit this->packed();
    }
    // Emitted whenever the set empties, also when the last result was dropped.
    if (m_packing.empty())
        emit packingDone();
}

qsizetype GroupListHistory::packedCount() const
{
    return qsizetype(
        std::count_if(m_states.cbegin(), m_states.cend(), [](const State &s) { return !s.packed.isEmpty(); }));
}

std::optional<GroupListHistory::State> GroupListHistory::takeLatest()
{
    if (m_states.empty())
        return std::nullopt;
    State latest = std::move(m_states.back());
    m_states.pop_back();
    if (!latest.packed.isEmpty()) {
        // When unpack() gives no value, the state comes back with an empty list.
        latest.names = latest.packed.unpack().value_or(GroupNames());
        latest.packed = PackedNames();
    }
    if (m_states.empty())
        emit canUndoChanged(false);
    return latest;
}

std::optional<GroupListHistory::State> GroupListHistory::takeLatest(quint64 id)
{
    // Refuses when the newest state is not the expected one, for example after a newer remember().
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
        // An arena is counted only at its first holder: states A and B sharing 2 MB plus C holding
        // 1 MB count 3 MB, plus packed bytes.
        if (std::none_of(m_states.cbegin(), it, sameArena))
            bytes += it->names.memoryUsed();
        bytes += it->packed.size();
    }
    return bytes;
}

} // namespace Quorvane
