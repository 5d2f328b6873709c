#pragma once

#include "GroupNameMatcher.h"
#include "GroupNames.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace Quorvane {

class GroupDescriptions;
class GroupListModel;

/** What a filter pass did: how many items it removed and whether any name held the text. */
struct FilterOutcome
{
    qsizetype removed = 0;
    bool found = false;
};

/** Which names a filter pass keeps: those that contain the text, or those that do not. */
enum class FilterMode { KeepContaining, DropContaining };

/** Called with the number of items visited so far, now and then during a pass and at its end. */
using FilterProgress = std::function<void(qsizetype visited)>;

/**
 * @short One filter pass over a list of names, a part at a time.
 *
 * Containment is a case-sensitive substring test of the whole text, blanks included; an empty text
 * is contained in every name. Given descriptions, a group whose description contains the text counts
 * as containing it too (name or description). Each step() visits a bounded number of names and copies the kept ones
 * into a new list, so a caller can spread a million names over many turns of the event loop; the
 * names passed in are only read and must outlive the pass unchanged.
 *
 * A step searches the bytes of all its names in one sweep (GroupNameMatcher) and copies the names
 * between two matches as one block: no allocation and no call per name.
 */
class GroupFilterPass
{
public:
    /**
     * @p descriptions (optional) are searched as well; like the names they are only read and must
     * outlive the pass. Tagged names (GroupNames::tagAt()) must carry the numbers of their entries in
     * @p descriptions; untagged ones are looked up by name.
     */
    GroupFilterPass(const GroupNames &names, const QString &text, FilterMode mode,
                    const GroupDescriptions *descriptions = nullptr);

    /** Visits the next names; returns true when every name is visited. */
    bool step();
    qsizetype visited() const { return m_row; }
    FilterOutcome outcome() const;
    /** The names kept, in order; take them once step() returned true. */
    GroupNames takeKept() { return std::move(m_kept); }

private:
    /** Whether the description of the name in @p row holds the text. */
    bool descriptionContains(qsizetype row) const;
    /** The first row in [@p row, @p end) whose name holds the text; @p end when none does. */
    qsizetype nextNameHolding(qsizetype row, qsizetype end) const;
    /** Rows [@p from, @p to), whose names do not hold the text: their descriptions may. */
    void takeOthers(qsizetype from, qsizetype to);
    /** Counts rows [@p from, @p to) as holding the text or not, and keeps them as the mode says. */
    void take(qsizetype from, qsizetype to, bool contained);

    const GroupNames &m_names;
    GroupNameMatcher m_matcher;
    const GroupDescriptions *m_descriptions = nullptr; ///< null when no description holds the text
    std::vector<bool> m_describedWith;                 ///< per description: it holds the text
    FilterMode m_mode;
    GroupNames m_kept;
    qsizetype m_row = 0;
    qsizetype m_containing = 0;
    qsizetype m_keptCount = 0;
};

/**
 * Keeps only the items whose name contains @p text (GroupFilterPass, in one go), then puts the result
 * in the model with one reset.
 */
FilterOutcome keepGroupsContaining(GroupListModel &model, const QString &text, const FilterProgress &progress = {});

/** Removes the items whose name contains @p text (same test as keepGroupsContaining()). */
FilterOutcome dropGroupsContaining(GroupListModel &model, const QString &text, const FilterProgress &progress = {});

} // namespace Quorvane
