#include "GroupListFileWriter.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {
constexpr qsizetype NamesPerStep = 8192;
constexpr qsizetype WriteSize = 1 << 20;
} // namespace

GroupListFileWriter::GroupListFileWriter(const QString &path, const GroupNames &names)
    : m_file(path)
    , m_names(names)
{
}

bool GroupListFileWriter::step()
{
    if (m_done)
        return true;
    if (!m_file.isOpen()) {
        if (!m_file.open(QIODevice::WriteOnly))
            return fail(fileProblem());
        m_chunk.reserve(WriteSize + 4096);
    }
    const qsizetype end = qMin(m_names.count(), m_row + NamesPerStep);
    for (; m_row < end; ++m_row) {
        const QByteArrayView name = m_names.bytesAt(m_row);
        switch (listItemForm(name)) {
        case ListItemForm::Plain:
            m_chunk.append(name);
            break;
        case ListItemForm::Quoted:
            m_chunk.append('"').append(name).append('"');
            break;
        case ListItemForm::Impossible:
            return fail(Problem{unsavableNameText(name)});
        }
        m_chunk.append("\r\n", 2);
        if (m_chunk.size() >= WriteSize && !writeChunk())
            return fail(fileProblem());
    }
    if (m_row < m_names.count())
        return false;
    // Flushed and checked before the commit: a commit alone can report success for a write that
    // failed at the end.
    if (!writeChunk() || !m_file.flush() || m_file.error() != QFileDevice::NoError || !m_file.commit())
        return fail(fileProblem());
    m_done = true;
    return true;
}

bool GroupListFileWriter::writeChunk()
{
    const bool ok = m_file.write(m_chunk) == m_chunk.size() && m_file.flush();
#ifdef Q_OS_LINUX
    // Start writing this chunk to the disk now, without waiting: the commit syncs the file, and
    // would otherwise wait for all of it in one go.
    if (ok && !m_chunk.isEmpty())
        ::sync_file_range(m_file.handle(), m_file.pos() - m_chunk.size(), m_chunk.size(), SYNC_FILE_RANGE_WRITE);
#endif
    m_chunk.resize(0);
    return ok;
}

bool GroupListFileWriter::fail(Problem problem)
{
    if (m_file.isOpen())
        m_file.cancelWriting();
    m_problem = std::move(problem);
    m_done = true;
    return true;
}

Problem GroupListFileWriter::fileProblem() const
{
    return Problem{u"%1: %2"_s.arg(m_file.fileName(), m_file.errorString())};
}

Result<void> GroupListFileWriter::outcome() const
{
    if (m_problem)
        return *m_problem;
    return {};
}

} // namespace Quorvane
