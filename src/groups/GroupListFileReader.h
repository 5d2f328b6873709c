#pragma once

#include "GroupListFile.h"

#include <QFile>

#include <optional>

namespace Quorvane {

/**
 * @short Reads a group list file a part at a time, in place.
 *
 * Each step() reads one block of the file straight into the list's own bytes and cuts the items
 * that are complete there (cutListItem()), moving each name forward in place (GroupNames::Filler):
 * the file passes through memory once, with no buffer of its own and nothing built per item but
 * its offset. An item not yet complete at the end of a block (a quoted one may run over any number
 * of lines) waits for the next. outcome() says why the reading stopped early (the file cannot be
 * opened or read, a quote is never closed); the names read before that are kept.
 */
class GroupListFileReader
{
public:
    explicit GroupListFileReader(const QString &path);
    ~GroupListFileReader();
    GroupListFileReader(const GroupListFileReader &) = delete;
    GroupListFileReader &operator=(const GroupListFileReader &) = delete;

    /** Does the next piece of work; returns true when the reading is over. */
    bool step();
    bool isDone() const { return m_done; }
    /** The names read; take them once isDone(). */
    GroupNames takeNames();
    Result<void> outcome() const;

private:
    /** Cuts the complete items of the input; false when a quote is never closed. */
    bool cutItems(bool atEnd);
    void finish(std::optional<Problem> problem);

    QFile m_file;
    GroupNames m_names;
    std::optional<GroupNames::Filler> m_filler; ///< reads into m_names while the file is read
    std::optional<Problem> m_problem;
    bool m_done = false;
};

} // namespace Quorvane
