#pragma once

#include "GroupNames.h"

#include <QAbstractListModel>

#include <memory>

namespace Quorvane {

class GroupDescriptions;

/**
 * @short The group list: the ordered names a posting run works through, shown in one column.
 *
 * Owns a GroupNames arena. Positions in the public operations run from 1 to count(), as the rest
 * of the program counts them; the Qt model rows run from 0. Bulk changes (replaceAll, keepIf) are
 * one model reset; single removals are one row removal; an append is one row insertion.
 *
 * It may also hold the server's group descriptions, shared and never changed: a row's description
 * is its tooltip (Qt::ToolTipRole, plain text; none when the group has none). They stay when the
 * names change and go only when other descriptions (or none) are set. Names tagged with the number of
 * their description (GroupNames::tagAt()) are shown without a lookup; others are looked up by name.
 */
class GroupListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit GroupListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    qsizetype count() const { return m_names.count(); }
    /** The text of the item at @p position (1-based); empty when there is no such item. */
    QString text(qsizetype position) const;
    const GroupNames &names() const { return m_names; }

    /**
     * Sets the descriptions the rows are looked up in (null: none); the tooltips change with them.
     * The names' tags are dropped (they named entries of the descriptions before).
     */
    void setDescriptions(std::shared_ptr<const GroupDescriptions> descriptions);
    std::shared_ptr<const GroupDescriptions> descriptions() const { return m_descriptions; }
    /** The description of the item at @p position (1-based) as text for the screen; empty when none. */
    QString description(qsizetype position) const;

    void append(const GroupNames &names);
    /** Removes the item at @p position (1-based); the items behind it move up. */
    void removeAt(qsizetype position);
    /** Removes the first item: O(1) amortised, for a posting run that takes the head each step. */
    void removeFirst();
    void clear();
    /** Empties the list and hands its names over, without copying them: one model reset. */
    GroupNames takeAll();
    /**
     * Swaps in a freshly built list: one model reset. Tags of @p names must name entries of the
     * descriptions in force (a list filtered from this one, or the list taken from it).
     */
    void replaceAll(GroupNames names);
    /** Swaps in @p names with their own @p descriptions (tags naming its entries, or none): one model reset. */
    void replaceAll(GroupNames names, std::shared_ptr<const GroupDescriptions> descriptions);
    /**
     * Keeps the items for which @p keep returns true, in one pass and one model reset. @p keep gets
     * the name's bytes and its 0-based row. Returns the number of items removed.
     */
    qsizetype keepIf(const std::function<bool(QByteArrayView name, qsizetype row)> &keep,
                     const std::function<void(qsizetype visited)> &progress = {});

private:
    GroupNames m_names;
    std::shared_ptr<const GroupDescriptions> m_descriptions;
};

} // namespace Quorvane
