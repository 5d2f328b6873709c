#pragma once

#include "GroupNames.h"

#include <QObject>
#include <QString>

#include <deque>
#include <optional>

namespace Quorvane {

/**
 * @short The earlier states of the group list that Undo can bring back, latest last.
 *
 * Each state is the whole list as it stood before a change (a deletion, a filter, an opened or
 * downloaded list, a posting run) together with the count label shown with it. The lists are kept
 * as implicitly shared GroupNames, so remembering one costs a reference, not a copy of its names.
 * At most Depth states are kept; remembering one more forgets the oldest. Emits
 * canUndoChanged() whenever the answer of canUndo() changes.
 */
class GroupListHistory : public QObject
{
    Q_OBJECT

public:
    /** How many earlier states are kept. */
    static constexpr qsizetype Depth = 10;

    /** One earlier state of the list. */
    struct State
    {
        GroupNames names;
        QString label;
        quint64 id = 0;
    };

    explicit GroupListHistory(QObject *parent = nullptr);

    /** Remembers @p names shown with @p label as the latest state; returns the state's id. */
    quint64 remember(GroupNames names, const QString &label);
    /** Takes the latest state away and gives it back; none when there is nothing to undo. */
    std::optional<State> takeLatest();
    /** Takes the latest state only when it is the one remembered under @p id. */
    std::optional<State> takeLatest(quint64 id);

    bool canUndo() const { return !m_states.empty(); }
    qsizetype size() const { return qsizetype(m_states.size()); }

signals:
    void canUndoChanged(bool canUndo);

private:
    std::deque<State> m_states;
    quint64 m_nextId = 1;
};

} // namespace Quorvane
