/*
 * Wraps one ListDownload of a server's group list. setServer() turns the server name into cache
 * and descriptions paths and must succeed before start(), which builds a fresh ListDownload over
 * the shared session and relays its five signals as this job's own. cancel(), isRunning() and
 * lineCount() pass through to the current download and answer quietly when none was started.
 */
#include "program/DownloadJob.h"

#include "app/DataFolder.h"
#include "nntp/ListDownload.h"
#include "program/Preferences.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

DownloadJob::Options DownloadJob::options(const Preferences &preferences, std::optional<bool> compress,
                                          std::optional<bool> descriptions)
{
    // An unset command-line value falls back to the stored preference: compress false with
    // descriptions unset turns compression off and leaves descriptions as preferred.
    return Options{compress.value_or(preferences.compressConnection()),
                   descriptions.value_or(preferences.downloadDescriptions())};
}

DownloadJob::DownloadJob(NntpSession *session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
}

DownloadJob::~DownloadJob() = default;

Result<void> DownloadJob::setServer(const DataFolder &folder, const QString &server, bool descriptions)
{
    const Result<QString> cache = folder.groupCacheFile(server);
    if (!cache)
        return cache.problem();
    m_cachePath = *cache;
    // Same name rule as the cache: a name that gives the one gives the other.
    m_descriptionsPath = descriptions ? folder.groupDescriptionsFile(server).value_or(QString()) : QString();
    return {};
}

Result<void> DownloadJob::start()
{
    // A start() before any successful setServer() is refused here, before the session is touched.
    if (m_cachePath.isEmpty())
        return Problem{tr("No server is named for the download.")};
    // Each start replaces the previous download; deleting it also cuts its connections, so an old
    // download's signals no longer reach this job.
    delete m_download;
    m_download = new ListDownload(m_session, m_cachePath, this);
    m_download->setDescriptionsPath(m_descriptionsPath);
    connect(m_download, &ListDownload::progress, this, &DownloadJob::progress);
    connect(m_download, &ListDownload::written, this, &DownloadJob::written);
    connect(m_download, &ListDownload::refused, this, &DownloadJob::refused);
    connect(m_download, &ListDownload::interrupted, this, &DownloadJob::interrupted);
    connect(m_download, &ListDownload::failed, this, &DownloadJob::failed);
    return m_download->start();
}

void DownloadJob::cancel()
{
    if (m_download)
        m_download->cancel();
}

bool DownloadJob::isRunning() const
{
    return m_download && m_download->isRunning();
}

qint64 DownloadJob::lineCount() const
{
    return m_download ? m_download->lineCount() : 0;
}

} // namespace Quorvane
