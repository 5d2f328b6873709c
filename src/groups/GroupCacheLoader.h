#pragma once

#include "app/GroupListFormat.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace Quorvane {

class GroupCacheReader;
class GroupListModel;

/**
 * @short Loads a group cache file into the group list without freezing the window.
 *
 * The file is read in blocks, one block per turn of the event loop (a zero-interval timer), so a
 * million-line cache never holds the loop for more than a few milliseconds. The model is touched
 * once, at the end (one reset). Emits noticeCanClose() when the download notice may go (at once in
 * the two status formats, after the 1000th line in AllGroups) and finished() with the item count and
 * the count label's text. A missing or unreadable file gives an empty list and the usual label.
 */
class GroupCacheLoader : public QObject
{
    Q_OBJECT

public:
    explicit GroupCacheLoader(GroupListModel *model, QObject *parent = nullptr);
    ~GroupCacheLoader() override;

    /** Starts loading @p path in @p format; a running load is abandoned. None loads nothing. */
    void start(const QString &path, GroupListFormat format);
    /** Abandons a running load; the list is left as it is and nothing is emitted. */
    void cancel();
    bool isRunning() const;

signals:
    void noticeCanClose();
    void finished(qsizetype count, const QString &label);

private:
    void step();

    GroupListModel *m_model;
    QTimer m_timer;
    std::unique_ptr<GroupCacheReader> m_reader;
    GroupListFormat m_format = GroupListFormat::None;
    bool m_noticeClosed = false;
};

} // namespace Quorvane
