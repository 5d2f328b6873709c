#pragma once

#include "SliceRunner.h"
#include "app/Result.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Quorvane {

class GroupListFileReader;
class GroupListModel;

/**
 * @short Open List without freezing the window: reads a group list file into the group list.
 *
 * The file is read and parsed in slices (SliceRunner), and the model is touched once, at the end
 * (one reset), with every name read, also when the reading stopped early. Then finished() gives
 * the item count and the outcome: a problem when the file could not be opened or read whole, or a
 * quote was never closed.
 */
class GroupListOpener : public QObject
{
    Q_OBJECT

public:
    explicit GroupListOpener(GroupListModel *model, QObject *parent = nullptr);
    ~GroupListOpener() override;

    /** Starts reading @p path; a reading still going is abandoned. */
    void start(const QString &path);
    /** Abandons a running reading; the list stays as it is and nothing is emitted. */
    void cancel();
    bool isRunning() const;

signals:
    void finished(qsizetype count, const Quorvane::Result<void> &outcome);

private:
    void finish();

    GroupListModel *m_model;
    SliceRunner m_runner;
    std::unique_ptr<GroupListFileReader> m_reader;
};

} // namespace Quorvane
