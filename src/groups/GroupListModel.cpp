/*
 * Exposes a GroupNames list as a flat Qt list model. The public operations take 1-based positions,
 * the rows are 0-based, and each entry point converts between them. Every change is wrapped in its
 * begin and end calls: appends insert rows, single removals remove one row, and replacements,
 * takes and filters reset the model. Tooltips come from shared group descriptions, found by a
 * name's tag when the names carry tags and by name lookup otherwise.
 */
#include "GroupListModel.h"

#include "GroupDescriptions.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

GroupListModel::GroupListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int GroupListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: no item has children.
    if (parent.isValid())
        return 0;
    return int(m_names.count());
}

QVariant GroupListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_names.textAt(index.row());
    if (role == Qt::ToolTipRole) {
        // description() takes 1-based positions, so row 0 asks for position 1.
        const QString text = description(index.row() + 1);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    return {};
}

QVariant GroupListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Groups");
    return {};
}

QString GroupListModel::text(qsizetype position) const
{
    // With 5 names, positions 0 and 6 give empty text, and position 5 reads row 4.
    if (position < 1 || position > m_names.count())
        return {};
    return m_names.textAt(position - 1);
}

void GroupListModel::setDescriptions(std::shared_ptr<const GroupDescriptions> descriptions)
{
    m_descriptions = std::move(descriptions);
    // The tags pointed into the old descriptions; once they are dropped, description() looks every
    // name up by name.
    m_names.clearTags();
    // Only the tooltips change, over rows 0 to count-1; an empty list is skipped because index(-1)
    // is invalid.
    if (!m_names.isEmpty())
        emit dataChanged(index(0), index(int(m_names.count()) - 1), {Qt::ToolTipRole});
}

QString GroupListModel::description(qsizetype position) const
{
    if (!m_descriptions || position < 1 || position > m_names.count())
        return {};
    if (m_names.hasTags()) {
        const quint32 tag = m_names.tagAt(position - 1);
        return tag == GroupNames::NoTag ? QString()
                                        : GroupDescriptions::displayText(m_descriptions->descriptionAt(tag));
    }
    return GroupDescriptions::displayText(m_descriptions->descriptionOf(m_names.bytesAt(position - 1)));
}

void GroupListModel::append(const GroupNames &names)
{
    if (names.isEmpty())
        return;
    const int first = int(m_names.count());
    // With 10 rows, appending 3 names inserts rows 10 to 12.
    beginInsertRows({}, first, first + int(names.count()) - 1);
    m_names.append(names);
    endInsertRows();
}

void GroupListModel::removeAt(qsizetype position)
{
    if (position < 1 || position > m_names.count())
        return;
    const int row = int(position - 1);
    beginRemoveRows({}, row, row);
    m_names.removeAt(row);
    endRemoveRows();
}

void GroupListModel::removeFirst()
{
    // Goes through removeAt()'s range check, so on an empty list it does nothing.
    removeAt(1);
}

void GroupListModel::clear()
{
    replaceAll(GroupNames());
}

GroupNames GroupListModel::takeAll()
{
    GroupNames taken;
    beginResetModel();
    // Swapping with an empty list hands over the names; views see an empty model after the reset.
    std::swap(m_names, taken);
    endResetModel();
    return taken;
}

void GroupListModel::replaceAll(GroupNames names)
{
    beginResetModel();
    std::swap(m_names, names);
    endResetModel();
}

void GroupListModel::replaceAll(GroupNames names, std::shared_ptr<const GroupDescriptions> descriptions)
{
    beginResetModel();
    std::swap(m_names, names);
    m_descriptions = std::move(descriptions);
    // Without descriptions the tags would name nothing, so they are dropped.
    if (!m_descriptions)
        m_names.clearTags();
    endResetModel();
}

qsizetype GroupListModel::keepIf(const std::function<bool(QByteArrayView, qsizetype)> &keep,
                                 const std::function<void(qsizetype)> &progress)
{
    beginResetModel();
    const qsizetype removed = m_names.keepIf(keep, progress);
    endResetModel();
    return removed;
}

} // namespace Quorvane
