/*
 * Writes the model's names through a GroupListFileWriter in slices driven by a SliceRunner, and
 * reports the writer's outcome by finished(). A reset, insertion or removal in the model while a
 * save runs cancels it and reports a problem instead. Because the writer pointer is the running
 * flag, it is cleared on cancel and on finish.
 */
#include "GroupListSaver.h"

#include "GroupListFileWriter.h"
#include "GroupListModel.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

GroupListSaver::GroupListSaver(GroupListModel *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    connect(&m_runner, &SliceRunner::finished, this, &GroupListSaver::finish);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &GroupListSaver::listChanged);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &GroupListSaver::listChanged);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, &GroupListSaver::listChanged);
}

GroupListSaver::~GroupListSaver() = default;

void GroupListSaver::start(const QString &path)
{
    cancel();
    m_writer = std::make_unique<GroupListFileWriter>(path, m_model->names());
    m_runner.start([this] { return m_writer->step(); });
}

void GroupListSaver::cancel()
{
    m_runner.cancel();
    m_writer.reset();
}

bool GroupListSaver::isRunning() const
{
    return m_writer != nullptr;
}

void GroupListSaver::finish()
{
    // The outcome is read before the writer is freed, and the writer is freed before the emit, so
    // a slot may start another save at once.
    const Result<void> outcome = m_writer->outcome();
    m_writer.reset();
    emit finished(outcome);
}

void GroupListSaver::listChanged()
{
    // Model changes while no save runs are ignored, so finished() is only emitted for a save that
    // was actually abandoned.
    if (!isRunning())
        return;
    cancel();
    emit finished(Problem{tr("the list changed while it was being written; the file was left as it was")});
}

} // namespace Quorvane
