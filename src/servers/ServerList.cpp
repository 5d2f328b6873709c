#include "ServerList.h"

#include "app/TextLines.h"

#include <QFile>
#include <QSaveFile>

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
    QFile file(m_path);
    m_entries = file.open(QIODevice::ReadOnly) ? splitLines(file.readAll()) : QByteArrayList();
}

Result<void> ServerList::save()
{
    QByteArray data;
    for (const QByteArray &entry : std::as_const(m_entries))
        data += entry + "\r\n";
    QSaveFile file(m_path);
    const auto failed = [this, &file] { return Problem{u"%1: %2"_s.arg(m_path, file.errorString())}; };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    // A short write or a failed flush (a full disk) must never put a shortened file in place.
    if (file.write(data) != data.size() || !file.flush()) {
        const Problem problem = failed();
        file.cancelWriting();
        return problem;
    }
    if (!file.commit())
        return failed();
    return {};
}

QStringList ServerList::names() const
{
    QStringList names;
    names.reserve(m_entries.size());
    for (const QByteArray &entry : m_entries)
        names.append(QString::fromUtf8(entry));
    return names;
}

QString ServerList::name(int index) const
{
    return index >= 0 && index < count() ? QString::fromUtf8(m_entries.at(index)) : QString();
}

void ServerList::setNames(const QStringList &names)
{
    m_entries.clear();
    for (const QString &n : names)
        m_entries.append(n.toUtf8());
}

Result<void> ServerList::add(const QString &name)
{
    m_entries.append(name.toUtf8());
    return saveAndReport();
}

Result<void> ServerList::removeAt(int index)
{
    if (index < 0 || index >= count())
        return Problem{u"There is no server number %1 in the list."_s.arg(index + 1)};
    m_entries.removeAt(index);
    return saveAndReport();
}

Result<void> ServerList::saveAndReport()
{
    Result<void> saved = save();
    if (!saved)
        emit saveFailed(u"The server list could not be saved: %1"_s.arg(saved.problem().message));
    return saved;
}

} // namespace Quorvane
