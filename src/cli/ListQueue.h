#pragma once

#include "posting/GroupQueue.h"

#include <QStringList>

namespace Quorvane::Cli {

/** The queue of a posting run over a plain list of names (the command line has no list on screen). */
class ListQueue : public GroupQueue
{
public:
    explicit ListQueue(QStringList names)
        : m_names(std::move(names))
    {
    }
    int count() const override { return int(m_names.size()); }
    QString first() const override { return m_names.first(); }
    void removeFirst() override { m_names.removeFirst(); }
    QStringList groups() const override { return m_names; }

private:
    QStringList m_names;
};

} // namespace Quorvane::Cli
