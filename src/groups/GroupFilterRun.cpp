/*
 * Runs one GroupFilterPass at a time over the model's names, each SliceRunner slice calling step()
 * until it returns true. start() holds a shared pointer to the model's descriptions so they
 * outlive the pass. finish() moves the pass out and hands its kept names to the model. A reset,
 * insertion or removal in the model while a pass is set cancels it.
 */
#include "GroupFilterRun.h"

#include "GroupDescriptions.h"
#include "GroupListModel.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

GroupFilterRun::GroupFilterRun(GroupListModel *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    connect(&m_runner, &SliceRunner::sliceDone, this, [this] { emit progress(m_pass->visited()); });
    connect(&m_runner, &SliceRunner::finished, this, &GroupFilterRun::finish);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &GroupFilterRun::listChanged);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &GroupFilterRun::listChanged);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, &GroupFilterRun::listChanged);
}

GroupFilterRun::~GroupFilterRun() = default;

void GroupFilterRun::start(const QString &text, FilterMode mode, bool searchDescriptions)
{
    // The old pass must be stopped before m_pass is replaced, since the runner's slice lambda
    // calls through m_pass.
    cancel();
    m_descriptions = searchDescriptions ? m_model->descriptions() : nullptr;
    m_pass = std::make_unique<GroupFilterPass>(m_model->names(), text, mode, m_descriptions.get());
    m_runner.start([this] { return m_pass->step(); });
}

void GroupFilterRun::cancel()
{
    m_runner.cancel();
    m_pass.reset();
    m_descriptions.reset();
}

bool GroupFilterRun::isRunning() const
{
    return m_pass != nullptr;
}

void GroupFilterRun::finish()
{
    // Moving the pass out first makes isRunning() false, so the reset that replaceAll() causes is
    // not taken by listChanged() for a change in mid-pass.
    const std::unique_ptr<GroupFilterPass> pass = std::move(m_pass);
    const std::shared_ptr<const GroupDescriptions> descriptions = std::exchange(m_descriptions, nullptr);
    const FilterOutcome outcome = pass->outcome();
    emit progress(pass->visited());
    m_model->replaceAll(pass->takeKept());
    emit finished(outcome);
}

void GroupFilterRun::listChanged()
{
    // Changes made when no pass is set, including those from finish(), are ignored.
    if (!isRunning())
        return;
    cancel();
    emit finished(Problem{tr("The list changed while it was being filtered; nothing was removed.")});
}

} // namespace Quorvane
