#include "GroupCacheLoader.h"

#include "GroupCacheReader.h"
#include "GroupDescriptions.h"
#include "GroupLabels.h"
#include "GroupListModel.h"

#include <utility>

namespace Quorvane {

namespace {
// In AllGroups the notice goes, and the window takes input again, once this many lines are read.
constexpr qsizetype LinesBeforeNoticeCloses = 1000;
// The reader's default: a block is read and split in place in a few milliseconds, and fewer turns
// of the event loop mean less waiting for them on a busy machine.
constexpr qsizetype LoaderBlockSize = GroupCacheReader::DefaultBlockSize;
// Names tagged with their descriptions per turn of the event loop: each is a lookup by name.
constexpr qsizetype NamesTaggedPerStep = 8192;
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
    m_names = GroupNames();
    m_descriptions.reset();
    m_tagged = -1;
}

bool GroupCacheLoader::isRunning() const
{
    return m_reader != nullptr;
}

void GroupCacheLoader::step()
{
    if (!m_reader)
        return;
    // The names first, so the notice can go early; the descriptions after them; then the tags.
    if (!m_reader->isDone()) {
        m_reader->step();
        if (!m_noticeClosed && m_reader->linesRead() >= LinesBeforeNoticeCloses) {
            m_noticeClosed = true;
            emit noticeCanClose();
        }
    } else if (m_descriptionsReader && !m_descriptionsReader->isDone()) {
        m_descriptionsReader->step();
    } else if (tagNames()) {
        finish();
        return;
    }
    m_timer.start();
}

bool GroupCacheLoader::tagNames()
{
    if (m_tagged < 0) {
        m_names = m_reader->takeNames();
        if (m_descriptionsReader && m_descriptionsReader->outcome()) {
            m_descriptions = m_descriptionsReader->take();
            if (m_descriptions->isEmpty())
                m_descriptions.reset();
        }
        m_tagged = 0;
    }
    if (!m_descriptions)
        return true;
    const qsizetype end = qMin(m_names.count(), m_tagged + NamesTaggedPerStep);
    for (; m_tagged < end; ++m_tagged) {
        const qsizetype index = m_descriptions->indexOf(m_names.bytesAt(m_tagged));
        m_names.setTag(m_tagged, index < 0 ? GroupNames::NoTag : quint32(index));
    }
    return m_tagged >= m_names.count();
}

void GroupCacheLoader::finish()
{
    const Result<void> outcome = m_reader->outcome();
    m_model->replaceAll(std::exchange(m_names, GroupNames()), std::exchange(m_descriptions, nullptr));
    m_reader.reset();
    m_descriptionsReader.reset();
    m_tagged = -1;
    if (!outcome)
        emit readFailed(outcome.problem().message);
    const qsizetype count = m_model->count();
    emit finished(count, cacheCountLabel(m_format, count));
}

} // namespace Quorvane
