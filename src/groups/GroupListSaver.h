#pragma once

#include "SliceRunner.h"
#include "app/Result.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Quorvane {

class GroupListFileWriter;
class GroupListModel;

/**
 * @short Save List without freezing the window: writes a group list file in slices.
 *
 * Writes the names of the group list as they are in the model (no copy of a million names). The
 * file is replaced only when the whole list was written and checked (GroupListFileWriter);
 * finished() gives the outcome, with a problem that names the file and the reason, or the group
 * name that the file format cannot hold. Should the list change while it is written (a deletion, a
 * posting run taking its next group, a new list), the save stops, the earlier file stays as it
 * was, and finished() says so.
 */
class GroupListSaver : public QObject
{
    Q_OBJECT

public:
    explicit GroupListSaver(GroupListModel *model, QObject *parent = nullptr);
    ~GroupListSaver() override;

    /** Starts writing the list to @p path; a save still going is abandoned (its file left as it was). */
    void start(const QString &path);
    void cancel();
    bool isRunning() const;

signals:
    void finished(const Quorvane::Result<void> &outcome);

private:
    void finish();
    void listChanged();

    GroupListModel *m_model;
    SliceRunner m_runner;
    std::unique_ptr<GroupListFileWriter> m_writer;
};

} // namespace Quorvane
