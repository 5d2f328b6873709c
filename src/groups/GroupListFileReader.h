#pragma once

#include "GroupListFile.h"

#include <QByteArray>
#include <QFile>

#include <optional>

namespace Quorvane {

/**
 * @short Reads a group list file a part at a time: the file in blocks, then its items.
 *
 * Each step() does a bounded piece of work (one block read, or about a quarter megabyte parsed), so
 * a caller can spread a million-line file over many turns of the event loop. The whole content is
 * held until the end, because a quoted item may run over any number of lines. outcome() says why
 * the reading stopped early (the file cannot be opened or read, a quote is never closed); the names
 * read before that are kept.
 */
class GroupListFileReader
{
public:
    explicit GroupListFileReader(const QString &path);

    /** Does the next piece of work; returns true when the reading is over. */
    bool step();
    bool isDone() const { return m_done; }
    /** The names read; take them once isDone(). */
    GroupNames takeNames();
    Result<void> outcome() const;

private:
    void finish(std::optional<Problem> problem);

    QFile m_file;
    QByteArray m_data;
    std::optional<GroupListParser> m_parser;
    GroupNames m_names;
    std::optional<Problem> m_problem;
    bool m_done = false;
};

} // namespace Quorvane
