#pragma once

#include "posting/GroupQueue.h"

#include <QPointer>

namespace Quorvane {

class GroupListModel;

/**
 * @short The group list on screen as the queue of a posting run.
 *
 * The first group is the model's first item, read as text (the model keeps names as UTF-8 bytes);
 * removing it is the model's cheap removeFirst(). Uses the model, does not own it.
 */
class GroupListQueue : public GroupQueue
{
public:
    explicit GroupListQueue(GroupListModel *model);

    int count() const override;
    QString first() const override;
    void removeFirst() override;
    QStringList groups() const override;
    QStringList firstGroups(int count) const override;

private:
    QPointer<GroupListModel> m_model;
};

} // namespace Quorvane
