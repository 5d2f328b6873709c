/*
 * Turns a list of names into group list file content a bounded slice per step. Each name goes out
 * plain or in double quotes, as listItemForm() decides, and is followed by CR LF. The text gathers
 * in a byte buffer that is written to the AtomicFile once it holds about a megabyte. step() opens
 * the file on its first call and commits after the last name. A refused name or a failed open,
 * write or commit goes through fail(), which abandons the file and marks the writer done for
 * outcome() to report.
 */
#include "GroupListFileWriter.h"

namespace Quorvane {

namespace {
constexpr qsizetype NamesPerStep = 8192;
constexpr qsizetype WriteSize = 1 << 20;
} // namespace

GroupListFileWriter::GroupListFileWriter(const QString &path, const GroupNames &names)
    : m_file(path, AtomicFile::Links::WriteTarget)
    , m_names(names)
{
}

bool GroupListFileWriter::step()
{
    if (m_done)
        return true;
    if (!m_started) {
        m_started = true;
        if (auto opened = m_file.open(); !opened)
            return fail(opened.problem());
        // Reserved once, so filling a chunk does not reallocate as it grows; a chunk can pass
        // WriteSize by the last name, its quotes and CR LF.
        m_chunk.reserve(WriteSize + 4096);
    }
    // With 20000 names, the first call does rows 0 to 8191, the second 8192 to 16383, and the
    // third the rest, then writes and commits in that same call.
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
        if (m_chunk.size() >= WriteSize) {
            if (auto written = writeChunk(); !written)
                return fail(written.problem());
        }
    }
    if (m_row < m_names.count())
        return false;
    // The last, partly filled chunk has to reach the file before the commit, or the committed file
    // would lack its final names.
    if (auto written = writeChunk(); !written)
        return fail(written.problem());
    if (auto committed = m_file.commit(); !committed)
        return fail(committed.problem());
    m_done = true;
    return true;
}

Result<void> GroupListFileWriter::writeChunk()
{
    const Result<void> written = m_file.write(m_chunk);
    // Emptied whether or not the write succeeded; on failure the caller goes on to fail() anyway.
    m_chunk.resize(0);
    return written;
}

bool GroupListFileWriter::fail(Problem problem)
{
    // Abandoning rather than committing leaves any earlier file in place; returning true tells
    // step()'s caller the writing is over.
    m_file.abandon();
    m_problem = std::move(problem);
    m_done = true;
    return true;
}

Result<void> GroupListFileWriter::outcome() const
{
    if (m_problem)
        return *m_problem;
    return {};
}

} // namespace Quorvane
