#pragma once

#include "app/Result.h"

#include <QByteArrayList>
#include <QObject>
#include <QStringList>

namespace Quorvane {

/**
 * @short The list of news servers, kept in the file "server.txt" (one name a line).
 *
 * load() reads the file (missing or unreadable: an empty list, no problem). Each entry keeps the
 * bytes it was read as, so save() writes back exactly what it read, whatever the encoding; a name
 * added here is written as UTF-8. add() and removeAt() change the list and write the file at once;
 * a write that fails is reported with saveFailed() (file and reason) and returned, and the list
 * keeps the change. save() writes every entry, each ended by CR LF, through AtomicFile:
 * a failed write leaves the previous file whole.
 */
class ServerList : public QObject
{
    Q_OBJECT

public:
    explicit ServerList(QString path, QObject *parent = nullptr);

    QString path() const { return m_path; }

    void load();
    Result<void> save();

    /** The names as text (textFromBytes(): valid UTF-8 decoded, any other byte kept so it round-trips). */
    QStringList names() const;
    int count() const { return static_cast<int>(m_entries.size()); }
    QString name(int index) const;

    /** Replaces the list without writing it. */
    void setNames(const QStringList &names);
    Result<void> add(const QString &name);
    Result<void> removeAt(int index);

signals:
    void saveFailed(const QString &message);

private:
    Result<void> saveAndReport();

    QString m_path;
    QByteArrayList m_entries;
};

} // namespace Quorvane
