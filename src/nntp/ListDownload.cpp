#include "ListDownload.h"

#include "NntpSession.h"

#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// A file name holds at most 255 bytes; QSaveFile writes beside it under the name plus ".XXXXXX", so
// the longest usable server name leaves room for ".dat" and that suffix.
constexpr qsizetype MaxServerNameBytes = 255 - 4 - 7;

} // namespace

ListDownload::ListDownload(NntpSession *session, const QString &cachePath, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_path(cachePath)
{
}

ListDownload::~ListDownload()
{
    drop();
}

QString ListDownload::cacheNameProblem(const QString &serverName)
{
    const bool unusable = serverName.isEmpty() || serverName == u"." || serverName == u".."
                          || serverName.contains(u'/') || serverName.contains(QChar(0))
                          || serverName.toUtf8().size() > MaxServerNameBytes;
    if (!unusable)
        return {};
    return u"The server name \"%1\" cannot be used as a file name; the list was not downloaded."_s.arg(serverName);
}

QString ListDownload::start()
{
    if (m_file || !m_session)
        return u"The download is already running."_s;
    auto file = std::make_unique<QSaveFile>(m_path);
    if (!file->open(QIODevice::WriteOnly))
        return u"The group list file %1 cannot be written: %2"_s.arg(m_path, file->errorString());
    m_file = std::move(file);
    m_lines = 0;
    connect(m_session, &NntpSession::listLines, this, &ListDownload::onLines);
    connect(m_session, &NntpSession::listFinished, this, &ListDownload::onFinished);
    connect(m_session, &NntpSession::listRefused, this, &ListDownload::onRefused);
    connect(m_session, &NntpSession::stateChanged, this, [this](NntpSession::State state) {
        if (state == NntpSession::State::Closed)
            onSessionClosed();
    });
    if (!m_session->list()) {
        drop();
        return u"There is no connection to the server."_s;
    }
    return {};
}

void ListDownload::cancel()
{
    drop();
}

void ListDownload::drop()
{
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset(); // QSaveFile removes its temporary file; the cache is never touched
    }
    m_chunk = QByteArray();
}

void ListDownload::onLines(const QByteArrayList &lines, qint64 total)
{
    if (!m_file)
        return;
    // One write per batch: the lines, each with its CR LF, gathered in a reused buffer.
    m_chunk.resize(0); // keeps the capacity: no fresh buffer per batch
    for (const QByteArray &line : lines) {
        m_chunk.append(line);
        m_chunk.append("\r\n", 2);
    }
    m_file->write(m_chunk); // a failed write makes commit() fail, which is reported there
    m_lines = total;
    emit progress(m_lines);
}

void ListDownload::onFinished(qint64 total)
{
    if (!m_file)
        return;
    m_lines = total;
    std::unique_ptr<QSaveFile> file = std::move(m_file);
    drop();
    if (!file->commit()) {
        emit failed(u"The group list file %1 could not be written: %2"_s.arg(m_path, file->errorString()));
        return;
    }
    emit written(m_lines);
}

void ListDownload::onRefused(int code, const QString &serverLine)
{
    if (!m_file)
        return;
    drop();
    emit refused(code, serverLine);
}

void ListDownload::onSessionClosed()
{
    if (!m_file)
        return;
    drop();
    emit interrupted();
}

} // namespace Quorvane
