#pragma once

#include "GroupListFile.h"
#include "app/AtomicFile.h"

#include <QByteArray>

#include <optional>

namespace Quorvane {

/**
 * @short Writes a group list file a part at a time, in the form writeGroupListFile() describes.
 *
 * Each step() writes a bounded number of names, so a caller can spread a million names over many
 * turns of the event loop. The file is an AtomicFile: nothing replaces an earlier file until the
 * last step has written, checked and committed it; a refused name or a failed write leaves the
 * earlier file whole. @p names must outlive the writer and stay unchanged while it works.
 */
class GroupListFileWriter
{
public:
    GroupListFileWriter(const QString &path, const GroupNames &names);

    /** Writes the next names (or commits); returns true when the writing is over. */
    bool step();
    bool isDone() const { return m_done; }
    /** How many names are written so far. */
    qsizetype written() const { return m_row; }
    Result<void> outcome() const;

private:
    Result<void> writeChunk();
    bool fail(Problem problem);

    AtomicFile m_file;
    const GroupNames &m_names;
    QByteArray m_chunk;
    qsizetype m_row = 0;
    std::optional<Problem> m_problem;
    bool m_started = false;
    bool m_done = false;
};

} // namespace Quorvane
