#pragma once

#include "GroupListFormat.h"
#include "GroupNames.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace Quorvane {

class GroupCacheReader;
class GroupDescriptions;
class GroupDescriptionsReader;
class GroupListModel;

/**
 * @short Loads a group cache file into the group list without freezing the window.
 *
 * The file is read in blocks, one block per turn of the event loop (a zero-interval timer), so a
 * million-line cache never holds the loop for more than a few milliseconds. The model is touched
 * once, at the end (one reset). Emits noticeCanClose() when the download notice may go (at once in
 * the two status formats, after the 1000th line in AllGroups) and finished() with the item count and
 * the count label's text. A missing or unreadable file gives an empty list (or the names read
 * before a read error) and the usual label; readFailed() comes first then, with the Problem's text.
 *
 * Given a descriptions file, it is read after the cache, the same way; then each name is tagged with
 * the number of its description, a slice at a time, and the descriptions go to the model with the
 * names. A load without one (or with one that cannot be read) leaves the model without descriptions.
 */
class GroupCacheLoader : public QObject
{
    Q_OBJECT

public:
    explicit GroupCacheLoader(GroupListModel *model, QObject *parent = nullptr);
    ~GroupCacheLoader() override;

    /**
     * Starts loading @p path in @p format, and the descriptions in @p descriptionsPath (optional); a
     * running load is abandoned. None loads nothing.
     */
    void start(const QString &path, GroupListFormat format, const QString &descriptionsPath = {});
    /** Abandons a running load; the list is left as it is and nothing is emitted. */
    void cancel();
    bool isRunning() const;

signals:
    void noticeCanClose();
    void finished(qsizetype count, const QString &label);
    /** The file could not be read whole; @p message names it and says why. */
    void readFailed(const QString &message);

private:
    void step();
    /** Tags the next names with their descriptions; returns true when every name is tagged. */
    bool tagNames();
    void finish();

    GroupListModel *m_model;
    QTimer m_timer;
    std::unique_ptr<GroupCacheReader> m_reader;
    std::unique_ptr<GroupDescriptionsReader> m_descriptionsReader;
    GroupNames m_names; ///< read, being tagged
    std::shared_ptr<const GroupDescriptions> m_descriptions;
    qsizetype m_tagged = -1; ///< names tagged so far; -1 while the files are read
    GroupListFormat m_format = GroupListFormat::None;
    bool m_noticeClosed = false;
};

} // namespace Quorvane
