/*
 * Keeps the server list as raw byte lines read from m_path, so entries round-trip whatever their
 * encoding. names() and name() decode entries for display, and setNames() replaces the list
 * without writing. add() and removeAt() change the list and then call saveAndReport(), which
 * writes the whole file and emits saveFailed() on failure while keeping the change in memory.
 */
#include "ServerList.h"

#include "app/TextLines.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

ServerList::ServerList(QString path, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

void ServerList::load()
{
    // A missing or unreadable list is an empty one, without a message.
    m_entries = readLines(m_path).value_or(QByteArrayList());
}

Result<void> ServerList::save()
{
    return writeLines(m_path, m_entries);
}

QStringList ServerList::names() const
{
    QStringList names;
    names.reserve(m_entries.size());
    for (const QByteArray &entry : m_entries)
        names.append(textFromBytes(entry));
    return names;
}

QString ServerList::name(int index) const
{
    // A negative or too large index, such as -1 or count(), returns an empty string.
    return index >= 0 && index < count() ? textFromBytes(m_entries.at(index)) : QString();
}

void ServerList::setNames(const QStringList &names)
{
    m_entries.clear();
    for (const QString &n : names)
        m_entries.append(bytesFromText(n));
}

Result<void> ServerList::add(const QString &name)
{
    m_entries.append(bytesFromText(name));
    return saveAndReport();
}

Result<void> ServerList::removeAt(int index)
{
    // The message counts from one, so index 2 is reported as server number 3.
    if (index < 0 || index >= count())
        return Problem{tr("There is no server number %1 in the list.").arg(index + 1)};
    m_entries.removeAt(index);
    return saveAndReport();
}

Result<void> ServerList::saveAndReport()
{
    Result<void> saved = save();
    if (!saved)
        emit saveFailed(tr("The server list could not be saved: %1").arg(saved.problem().message));
    return saved;
}

} // namespace Quorvane
