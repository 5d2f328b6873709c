#include "GroupCacheLoader.h"

#include "GroupCacheReader.h"
#include "GroupDescriptions.h"
#include "GroupLabels.h"
#include "GroupListModel.h"

namespace Quorvane {

namespace {
// In AllGroups the notice goes, and the window takes input again, once this many lines are read.
constexpr qsizetype LinesBeforeNoticeCloses = 1000;
// Smaller than the reader's default: a block of this size parses in a few milliseconds.
constexpr qsizetype LoaderBlockSize = 256 * 1024;
} // namespace

GroupCacheLoader::GroupCacheLoader(GroupListModel *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &GroupCacheLoader::step);
}

GroupCacheLoader::~GroupCacheLoader() = default;

void GroupCacheLoader::start(const QString &path, GroupListFormat format, const QString &descriptionsPath)
{
    cancel();
    if (format == GroupListFormat::None)
        return;
    m_format = format;
    m_reader = std::make_unique<GroupCacheReader>(path, format, LoaderBlockSize);
    if (!descriptionsPath.isEmpty())
        m_descriptionsReader = std::make_unique<GroupDescriptionsReader>(descriptionsPath, LoaderBlockSize);
    m_noticeClosed = false;
    if (format != GroupListFormat::AllGroups) {
        m_noticeClosed = true;
        emit noticeCanClose();
    }
    m_timer.start();
}

void GroupCacheLoader::cancel()
{
    m_timer.stop();
    m_reader.reset();
    m_descriptionsReader.reset();
}

bool GroupCacheLoader::isRunning() const
{
    return m_reader != nullptr;
}

void GroupCacheLoader::step()
{
    if (!m_reader)
        return;
    // The names first, so the notice can go early; the descriptions after them.
    if (!m_reader->isDone()) {
        m_reader->step();
        if (!m_noticeClosed && m_reader->linesRead() >= LinesBeforeNoticeCloses) {
            m_noticeClosed = true;
            emit noticeCanClose();
        }
    } else if (m_descriptionsReader) {
        m_descriptionsReader->step();
    }
    const bool done = m_reader->isDone() && (!m_descriptionsReader || m_descriptionsReader->isDone());
    if (!done) {
        m_timer.start();
        return;
    }
    const Result<void> outcome = m_reader->outcome();
    std::shared_ptr<const GroupDescriptions> descriptions;
    if (m_descriptionsReader && m_descriptionsReader->outcome()) {
        descriptions = m_descriptionsReader->take();
        if (descriptions->isEmpty())
            descriptions = nullptr;
    }
    m_model->setDescriptions(std::move(descriptions));
    m_model->replaceAll(m_reader->takeNames());
    m_reader.reset();
    m_descriptionsReader.reset();
    if (!outcome)
        emit readFailed(outcome.problem().message);
    const qsizetype count = m_model->count();
    emit finished(count, cacheCountLabel(m_format, count));
}

} // namespace Quorvane
