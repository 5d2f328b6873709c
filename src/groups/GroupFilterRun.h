#pragma once

#include "GroupFilter.h"
#include "SliceRunner.h"
#include "app/Result.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Quorvane {

class GroupDescriptions;
class GroupListModel;

/**
 * @short A filter pass over the group list without freezing the window.
 *
 * Runs a GroupFilterPass in slices (SliceRunner), emitting progress() with the number of names
 * visited after each slice, and puts the kept names in the model at the end (one reset). Then
 * finished() gives the outcome. Should the list change while the pass runs (a deletion, a posting
 * run taking its next group, a new list), the pass stops, the list keeps that change, and
 * finished() gives a problem instead.
 */
class GroupFilterRun : public QObject
{
    Q_OBJECT

public:
    explicit GroupFilterRun(GroupListModel *model, QObject *parent = nullptr);
    ~GroupFilterRun() override;

    /**
     * Starts a pass with @p text; a pass still going is abandoned. With @p searchDescriptions a group
     * whose description (from the model's descriptions) holds the text counts as holding it.
     */
    void start(const QString &text, FilterMode mode, bool searchDescriptions = false);
    /** Abandons a running pass; the list stays as it is and nothing is emitted. */
    void cancel();
    bool isRunning() const;

signals:
    void progress(qsizetype visited);
    void finished(const Quorvane::Result<Quorvane::FilterOutcome> &outcome);

private:
    void finish();
    void listChanged();

    GroupListModel *m_model;
    SliceRunner m_runner;
    std::shared_ptr<const GroupDescriptions> m_descriptions; ///< kept alive while the pass reads them
    std::unique_ptr<GroupFilterPass> m_pass;
};

} // namespace Quorvane
