#pragma once

#include "GroupNames.h"
#include "PackedNames.h"

#include <QObject>
#include <QString>

#include <deque>
#include <optional>
#include <set>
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
 *
 * A whole list of some size is deflated (PackedNames) on a worker thread once it is remembered, so an
 * earlier list of a million groups holds about a quarter of its bytes while it waits; Undo inflates
 * it again (a few dozen milliseconds). A list with tags is kept as it is.
 *
 * At most Depth states are kept, and no more than fit the memory budget (MemoryBudget unless set
 * otherwise): remembering one more forgets the oldest until both hold again. The latest state is
 * always kept, however large, so the last change can always be undone. Emits canUndoChanged()
 * whenever the answer of canUndo() changes, and forgotten() when older states were let go.
 */
class GroupListHistory : public QObject
{
    Q_OBJECT

public:
    /** How many earlier states are kept. */
    static constexpr qsizetype Depth = 10;
    /**
     * How many bytes the kept states may hold together: room for one earlier list of a million
     * groups once packed (about 10 MB), not for two, so a download of such a list holds no more
     * than the list shown, the one coming in and one packed list.
     */
    static constexpr qsizetype MemoryBudget = qsizetype(16) << 20;
    /** Whole lists from this size on are packed. */
    static constexpr qsizetype PackMinimum = qsizetype(1) << 20;

    /**
     * One earlier state of the list: the whole list, or, after a deletion, only the names deleted
     * and the rows they stood in (a million names are not kept again for one deleted group).
     */
    struct State
    {
        /** The whole list; for a deletion, the deleted names only. Empty while packed. */
        GroupNames names;
        QString label;
        quint64 id = 0;
        /** For a deletion: the rows (0-based, ascending) the deleted names stood in; empty otherwise. */
        std::vector<qsizetype> deletedRows;
        /** For a deletion: how many names the list held right after it. */
        qsizetype countAfter = 0;
        /** The whole list deflated, once it has been packed; names is empty then. */
        PackedNames packed;

        bool isDeletion() const { return !deletedRows.empty(); }
    };

    explicit GroupListHistory(QObject *parent = nullptr);
    ~GroupListHistory() override;

    /** Sets the memory budget in bytes (MemoryBudget by default); states beyond it go at once. */
    void setMemoryBudget(qsizetype bytes);
    qsizetype memoryBudget() const { return m_budget; }

    /** Remembers @p names shown with @p label as the latest state; returns the state's id. */
    quint64 remember(GroupNames names, const QString &label);
    /**
     * Remembers a deletion from @p list (shown with @p label): the names in @p rows (0-based,
     * ascending) are kept, not the whole list. Returns the state's id.
     */
    quint64 rememberDeletion(const GroupNames &list, std::vector<qsizetype> rows, const QString &label);
    /** Takes the latest state away and gives it back (unpacked); none when there is nothing to undo. */
    std::optional<State> takeLatest();
    /** Takes the latest state only when it is the one remembered under @p id. */
    std::optional<State> takeLatest(quint64 id);

    bool canUndo() const { return !m_states.empty(); }
    qsizetype size() const { return qsizetype(m_states.size()); }
    /**
     * Bytes the kept states hold in names and rows (an arena shared with the list counted whole, an
     * arena shared by several states counted once).
     */
    qsizetype memoryUsed() const;
    /** Whether older states were ever let go (for the depth or the budget): Undo cannot reach them. */
    bool hasForgotten() const { return m_forgotten > 0; }
    /** How many states were let go so far. */
    qsizetype forgottenCount() const { return m_forgotten; }
    /** How many states are held packed. */
    qsizetype packedCount() const;
    /** Whether a list is being packed on a worker thread (packingDone() follows). */
    bool isPacking() const { return !m_packing.empty(); }

signals:
    void canUndoChanged(bool canUndo);
    /** A remembered list has been packed. */
    void packed();
    /** No list is being packed any more. */
    void packingDone();
    /** Older states were let go to keep to the depth or the budget; @p total so far. */
    void forgotten(qsizetype total);

private:
    quint64 push(State state);
    /** Lets the oldest states go until the depth and the budget hold (the latest always stays). */
    void trim();
    /** Starts packing each whole list that is large enough and not packed or being packed. */
    void packLater();
    /** Puts @p packed in place of the list of state @p id, if that state is still kept. */
    void takePacked(quint64 id, PackedNames packed);

    std::deque<State> m_states;
    quint64 m_nextId = 1;
    qsizetype m_budget = MemoryBudget;
    qsizetype m_forgotten = 0;
    std::set<quint64> m_packing; ///< states whose lists are being packed on a worker thread
};

} // namespace Quorvane
