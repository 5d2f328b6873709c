#pragma once

#include <QString>

#include <functional>

namespace Quorvane {

class GroupListModel;

/** What a filter pass did: how many items it removed and whether any name held the text. */
struct FilterOutcome
{
    qsizetype removed = 0;
    bool found = false;
};

/** Called with the number of items visited so far, now and then during a pass and at its end. */
using FilterProgress = std::function<void(qsizetype visited)>;

/**
 * Keeps only the items whose name contains @p text: a case-sensitive substring test of the whole
 * text, blanks included; an empty text is contained in every name. One pass, one model reset.
 */
FilterOutcome keepGroupsContaining(GroupListModel &model, const QString &text, const FilterProgress &progress = {});

/** Removes the items whose name contains @p text (same test as keepGroupsContaining()). */
FilterOutcome dropGroupsContaining(GroupListModel &model, const QString &text, const FilterProgress &progress = {});

} // namespace Quorvane
