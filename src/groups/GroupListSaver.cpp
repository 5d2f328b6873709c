#include "GroupListSaver.h"

#include "GroupListFileWriter.h"

namespace Quorvane {

GroupListSaver::GroupListSaver(QObject *parent)
    : QObject(parent)
{
    connect(&m_runner, &SliceRunner::finished, this, &GroupListSaver::finish);
}

GroupListSaver::~GroupListSaver() = default;

void GroupListSaver::start(const QString &path, const GroupNames &names)
{
    cancel();
    m_names = names;
    m_writer = std::make_unique<GroupListFileWriter>(path, m_names);
    m_runner.start([this] { return m_writer->step(); });
}

void GroupListSaver::cancel()
{
    m_runner.cancel();
    m_writer.reset();
    m_names.clear();
}

bool GroupListSaver::isRunning() const
{
    return m_writer != nullptr;
}

void GroupListSaver::finish()
{
    const Result<void> outcome = m_writer->outcome();
    m_writer.reset();
    m_names.clear();
    emit finished(outcome);
}

} // namespace Quorvane
