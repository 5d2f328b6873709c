/*
 * Reads a group list file in slices: the SliceRunner calls the reader's step() until it is done.
 * Then finish() puts every name read into the model in one call and emits the model's count with
 * the reader's outcome. The reader pointer doubles as the running flag.
 */
#include "GroupListOpener.h"

#include "GroupListFileReader.h"
#include "GroupListModel.h"

namespace Quorvane {

GroupListOpener::GroupListOpener(GroupListModel *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    connect(&m_runner, &SliceRunner::finished, this, &GroupListOpener::finish);
}

GroupListOpener::~GroupListOpener() = default;

void GroupListOpener::start(const QString &path)
{
    cancel();
    m_reader = std::make_unique<GroupListFileReader>(path);
    m_runner.start([this] { return m_reader->step(); });
}

void GroupListOpener::cancel()
{
    m_runner.cancel();
    m_reader.reset();
}

bool GroupListOpener::isRunning() const
{
    return m_reader != nullptr;
}

void GroupListOpener::finish()
{
    // The reader is moved out first, so isRunning() is already false when finished() is emitted. A
    // slot may then call start() again without destroying the reader still used below.
    const std::unique_ptr<GroupListFileReader> reader = std::move(m_reader);
    m_model->replaceAll(reader->takeNames());
    emit finished(m_model->count(), reader->outcome());
}

} // namespace Quorvane
