#pragma once

#include "posting/GroupQueue.h"

#include <QStringList>

namespace Quorvane {

/**
 * @short The queue of a posting run over a plain list of names, for runs that have no group list on
 * screen (the command line, test drivers).
 */
class NameListQueue : public GroupQueue
{
public:
    explicit NameListQueue(QStringList names = {})
        : m_names(std::move(names))
    {
    }

    void setNames(QStringList names) { m_names = std::move(names); }

    int count() const override { return int(m_names.size()); }
    QString first() const override { return m_names.first(); }
    void removeFirst() override { m_names.removeFirst(); }
    QStringList groups() const override { return m_names; }

private:
    QStringList m_names;
};

} // namespace Quorvane
