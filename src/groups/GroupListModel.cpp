#include "GroupListModel.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

GroupListModel::GroupListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int GroupListModel::rowCount(const QModelIndex &parent) const
{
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
    return {};
}

QVariant GroupListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return u"Groups"_s;
    return {};
}

QString GroupListModel::text(qsizetype position) const
{
    if (position < 1 || position > m_names.count())
        return {};
    return m_names.textAt(position - 1);
}

void GroupListModel::append(const GroupNames &names)
{
    if (names.isEmpty())
        return;
    const int first = int(m_names.count());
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

qsizetype GroupListModel::keepIf(const std::function<bool(QByteArrayView, qsizetype)> &keep,
                                 const std::function<void(qsizetype)> &progress)
{
    beginResetModel();
    const qsizetype removed = m_names.keepIf(keep, progress);
    endResetModel();
    return removed;
}

} // namespace Quorvane
