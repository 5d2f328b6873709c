#include "ListDownload.h"

#include "NntpSession.h"
#include "app/CacheLines.h"
#include "app/ControlEscapes.h"
#include "app/FileAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/** The group name a LIST line starts with: up to its first blank or tab. */
QByteArrayView groupName(QByteArrayView line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t')
        ++end;
    return line.first(end);
}

/** A LIST NEWSGROUPS line with its description cut at MaxDescriptionBytes. */
QByteArrayView cutDescriptionLine(QByteArrayView line)
{
    qsizetype begin = groupName(line).size();
    while (begin < line.size() && (line[begin] == ' ' || line[begin] == '\t'))
        ++begin;
    return line.first(begin + utf8Prefix(line.sliced(begin), MaxDescriptionBytes).size());
}

} // namespace

ListDownload::ListDownload(NntpSession *session, const QString &cachePath, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_path(cachePath)
    , m_file(cachePath)
{
    connect(&m_file, &StagedFile::committed, this, [this] {
        m_groupsWritten = true;
        finishWhenDone();
    });
    connect(&m_file, &StagedFile::commitFailed, this, [this](const QString &error) {
        drop(); // descriptions still coming are not wanted without their list
        emit failed(u"The group list file %1 could not be written: %2"_s.arg(m_path, error));
    });
}

ListDownload::~ListDownload()
{
    drop();
}

qint64 ListDownload::defaultSizeLimit(const QString &cachePath)
{
    const QStorageInfo disk(QFileInfo(cachePath).absolutePath());
    const qint64 available = disk.isValid() ? disk.bytesAvailable() : -1;
    if (available < 0)
        return MaxListBytes;
    return qBound(qint64(0), available - FreeSpaceReserve, MaxListBytes);
}

Result<void> ListDownload::start()
{
    if (m_file.isActive() || !m_session)
        return Problem{u"The download is already running."_s};
    if (auto opened = m_file.open(); !opened)
        return Problem{
            u"The group list file %1 cannot be written: %2"_s.arg(m_path, fileProblemReason(opened.problem(), m_path))};
    m_lines = 0;
    m_bytes = 0;
    m_descriptionBytes = 0;
    m_names.clear();
    m_phase = Phase::Groups;
    m_groupsWritten = false;
    m_descriptionsOver = false;
    m_descriptionsWritten = false;
    m_descriptionLines = 0;
    if (m_sizeLimit < 0)
        m_sizeLimit = defaultSizeLimit(m_path);
    connect(m_session, &NntpSession::listLines, this, &ListDownload::onLines);
    connect(m_session, &NntpSession::listFinished, this, &ListDownload::onFinished);
    connect(m_session, &NntpSession::listRefused, this, &ListDownload::onRefused);
    connect(m_session, &NntpSession::stateChanged, this, [this](NntpSession::State state) {
        if (state == NntpSession::State::Closed)
            onSessionClosed();
    });
    if (!m_session->list()) {
        drop();
        return Problem{u"There is no connection to the server."_s};
    }
    return {};
}

void ListDownload::cancel()
{
    drop();
}

bool ListDownload::isRunning() const
{
    return m_phase != Phase::Idle;
}

void ListDownload::leaveSession()
{
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_chunk = QByteArray();
    m_names.clear();
    m_batchNames = std::vector<QByteArrayView>();
}

void ListDownload::drop()
{
    leaveSession();
    m_phase = Phase::Idle;
    m_file.abandon(); // the temporary file goes; the cache is never touched
    discardDescriptionsFile();
}

void ListDownload::discardDescriptionsFile()
{
    if (!m_descriptionsFile)
        return;
    m_descriptionsFile->abandon(); // a no-op once it is in place
    // Later: this may run inside one of the file's own signals.
    m_descriptionsFile->deleteLater();
    m_descriptionsFile = nullptr;
}

StagedFile &ListDownload::currentFile()
{
    return m_phase == Phase::Descriptions && m_descriptionsFile ? *m_descriptionsFile : m_file;
}

void ListDownload::onLines(const QByteArrayList &lines, qint64 total)
{
    StagedFile &file = currentFile();
    if (!file.isWriting())
        return;
    // One write per batch: the lines, each made to follow the cache's line rule and ended with CR LF,
    // gathered in a reused buffer.
    m_chunk.resize(0); // keeps the capacity: no fresh buffer per batch
    if (m_phase == Phase::Descriptions) {
        for (const QByteArray &line : lines)
            appendCacheLine(m_chunk, cutDescriptionLine(line));
    } else if (!takeGroupLines(lines)) {
        return;
    }
    const qint64 descriptionBytes = m_phase == Phase::Descriptions ? m_descriptionBytes + m_chunk.size() : 0;
    if (m_chunk.size() > m_sizeLimit - m_bytes || descriptionBytes > MaxDescriptionsBytes) {
        stopOversized();
        return;
    }
    m_bytes += m_chunk.size();
    m_descriptionBytes = descriptionBytes;
    file.write(m_chunk); // a failed write makes the commit fail, which is reported there
    if (m_phase == Phase::Descriptions) {
        m_descriptionLines = total;
        return;
    }
    m_lines = total;
    emit progress(m_lines);
}

bool ListDownload::takeGroupLines(const QByteArrayList &lines)
{
    if (m_lines + lines.size() > m_lineLimit) {
        stopList(u"The group list passed %1 groups and was stopped there: no server has that many. The earlier "
                 "list was kept."_s.arg(QLocale().toString(m_lineLimit)));
        return false;
    }
    m_batchNames.clear(); // keeps the capacity
    for (const QByteArray &line : lines)
        m_batchNames.push_back(groupName(line));
    if (const qsizetype repeat = m_names.insert(m_batchNames); repeat >= 0) {
        const QByteArrayView name = m_batchNames[size_t(repeat)];
        stopList(u"The server sent the group \"%1\" twice in its list, so the list was stopped there. The "
                 "earlier list was kept."_s.arg(
                     visibleText(serverText(name.first(std::min<qsizetype>(name.size(), 200)).toByteArray()))));
        return false;
    }
    for (const QByteArray &line : lines)
        appendCacheLine(m_chunk, line);
    return true;
}

void ListDownload::onFinished(qint64 total)
{
    if (m_phase == Phase::Descriptions) {
        if (!m_descriptionsFile || !m_descriptionsFile->isWriting())
            return;
        m_descriptionLines = total;
        leaveSession();
        m_descriptionsFile->commit(); // endDescriptions() follows from its outcome
        return;
    }
    if (m_phase != Phase::Groups || !m_file.isWriting())
        return;
    m_lines = total;
    m_names.clear(); // the list is complete
    const bool descriptionsComing = startDescriptions();
    if (!descriptionsComing) {
        leaveSession();
        m_descriptionsOver = true;
        m_phase = Phase::Renaming;
    }
    m_file.commit(); // written() or failed() follows once the file is in place, or is not
}

bool ListDownload::startDescriptions()
{
    if (m_descriptionsPath.isEmpty() || !m_session)
        return false;
    m_descriptionsFile = new StagedFile(m_descriptionsPath, this);
    connect(m_descriptionsFile, &StagedFile::committed, this, [this] { endDescriptions(true); });
    connect(m_descriptionsFile, &StagedFile::commitFailed, this, [this] { endDescriptions(false); });
    if (!m_descriptionsFile->open() || !m_session->listNewsgroups()) {
        discardDescriptionsFile(); // no descriptions this time; the list itself is fine
        return false;
    }
    m_phase = Phase::Descriptions;
    return true;
}

void ListDownload::endDescriptions(bool written)
{
    if (m_descriptionsOver)
        return;
    m_descriptionsOver = true;
    m_descriptionsWritten = written;
    if (!written) {
        discardDescriptionsFile(); // the earlier descriptions file stays as it was
        m_descriptionLines = 0;
    }
    leaveSession();
    m_phase = Phase::Renaming;
    finishWhenDone();
}

void ListDownload::finishWhenDone()
{
    if (!m_groupsWritten || !m_descriptionsOver || m_phase == Phase::Idle)
        return;
    m_phase = Phase::Idle;
    discardDescriptionsFile();
    emit written(m_lines);
}

void ListDownload::onRefused(const Reply &reply)
{
    if (m_phase == Phase::Descriptions) {
        endDescriptions(false); // a server without descriptions: the list alone is the download
        return;
    }
    if (!m_file.isWriting())
        return;
    drop();
    emit refused(reply);
}

void ListDownload::stopOversized()
{
    const QPointer<NntpSession> session = m_session;
    if (m_phase == Phase::Descriptions) {
        // The list is complete: the descriptions are given up, the connection with them.
        endDescriptions(false);
        if (session)
            session->abort();
        return;
    }
    const QString folder = QDir::toNativeSeparators(QFileInfo(m_path).absolutePath());
    stopList(u"The group list passed %1 and was stopped there: a list may take at most %2, and no more "
             "than the free space of %3 less %4. The earlier list was kept."_s.arg(
                 QLocale().formattedDataSize(m_sizeLimit), QLocale().formattedDataSize(MaxListBytes), folder,
                 QLocale().formattedDataSize(FreeSpaceReserve)));
}

void ListDownload::stopList(const QString &error)
{
    const QPointer<NntpSession> session = m_session;
    drop();
    if (session)
        session->abort(); // the rest of the list would keep coming
    emit failed(error);
}

void ListDownload::onSessionClosed()
{
    if (m_phase == Phase::Descriptions) {
        endDescriptions(false);
        return;
    }
    if (!m_file.isWriting())
        return;
    drop();
    emit interrupted();
}

} // namespace Quorvane
