#pragma once

#include "GroupNames.h"

#include <QObject>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace Quorvane {

/**
 * @short The earlier states of the group list that Undo can bring back, latest last.
 *
 * Each state is the whole list as it stood before a change (a deletion, a filter, an opened or
 * downloaded list, a posting run) together with the count label shown with it. The lists are kept
 * as implicitly shared GroupNames, so remembering one costs a reference, not a copy of its names.
 * A deletion keeps only the deleted names and their rows: deleting in place would otherwise copy
 * the whole shared list once per step.
 * At most Depth states are kept; remembering one more forgets the oldest. Emits
 * canUndoChanged() whenever the answer of canUndo() changes.
 */
class GroupListHistory : public QObject
{
    Q_OBJECT

public:
    /** How many earlier states are kept. */
    static constexpr qsizetype Depth = 10;

    /**
     * One earlier state of the list: the whole list, or, after a deletion, only the names deleted
     * and the rows they stood in (a million names are not kept again for one deleted group).
     */
    struct State
    {
        /** The whole list; for a deletion, the deleted names only. */
        GroupNames names;
        QString label;
        quint64 id = 0;
        /** For a deletion: the rows (0-based, ascending) the deleted names stood in; empty otherwise. */
        std::vector<qsizetype> deletedRows;
        /** For a deletion: how many names the list held right after it. */
        qsizetype countAfter = 0;

        bool isDeletion() const { return !deletedRows.empty(); }
    };

    explicit GroupListHistory(QObject *parent = nullptr);

    /** Remembers @p names shown with @p label as the latest state; returns the state's id. */
    quint64 remember(GroupNames names, const QString &label);
    /**
     * Remembers a deletion from @p list (shown with @p label): the names in @p rows (0-based,
     * ascending) are kept, not the whole list. Returns the state's id.
     */
    quint64 rememberDeletion(const GroupNames &list, std::vector<qsizetype> rows, const QString &label);
    /** Takes the latest state away and gives it back; none when there is nothing to undo. */
    std::optional<State> takeLatest();
    /** Takes the latest state only when it is the one remembered under @p id. */
    std::optional<State> takeLatest(quint64 id);

    bool canUndo() const { return !m_states.empty(); }
    qsizetype size() const { return qsizetype(m_states.size()); }
    /** Bytes the kept states hold in names and rows (an arena shared with the list counted whole). */
    qsizetype memoryUsed() const;

signals:
    void canUndoChanged(bool canUndo);

private:
    quint64 push(State state);

    std::deque<State> m_states;
    quint64 m_nextId = 1;
};

} // namespace Quorvane
