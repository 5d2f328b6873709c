#pragma once

#include "GroupNames.h"
#include "SliceRunner.h"
#include "app/Result.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Quorvane {

class GroupListFileWriter;

/**
 * @short Save List without freezing the window: writes a group list file in slices.
 *
 * Works on its own copy of the names, so the list may change while the file is written. The file
 * is replaced only when the whole list was written and checked (GroupListFileWriter); finished()
 * gives the outcome, with a problem that names the file and the reason, or the group name that
 * the file format cannot hold.
 */
class GroupListSaver : public QObject
{
    Q_OBJECT

public:
    explicit GroupListSaver(QObject *parent = nullptr);
    ~GroupListSaver() override;

    /** Starts writing @p names to @p path; a save still going is abandoned (its file left as it was). */
    void start(const QString &path, const GroupNames &names);
    void cancel();
    bool isRunning() const;

signals:
    void finished(const Quorvane::Result<void> &outcome);

private:
    void finish();

    SliceRunner m_runner;
    GroupNames m_names;
    std::unique_ptr<GroupListFileWriter> m_writer; // reads m_names
};

} // namespace Quorvane
