#include "GroupFilter.h"

#include "GroupDescriptions.h"
#include "GroupListModel.h"

#include <algorithm>

namespace Quorvane {

namespace {

constexpr qsizetype NamesPerStep = 16384;

FilterOutcome filterInOneGo(GroupListModel &model, const QString &text, FilterMode mode, const FilterProgress &progress)
{
    GroupFilterPass pass(model.names(), text, mode);
    bool done = false;
    while (!done) {
        done = pass.step();
        if (progress)
            progress(pass.visited());
    }
    model.replaceAll(pass.takeKept());
    return pass.outcome();
}

} // namespace

GroupFilterPass::GroupFilterPass(const GroupNames &names, const QString &text, FilterMode mode,
                                 const GroupDescriptions *descriptions)
    : m_names(names)
    , m_matcher(text.toUtf8())
    , m_mode(mode)
{
    if (descriptions) {
        // One search through all descriptions up front; a name is then looked up only when its own
        // bytes do not hold the text, and not at all when no description does.
        m_describedWith = descriptions->descriptionsContaining(text.toUtf8());
        if (std::find(m_describedWith.cbegin(), m_describedWith.cend(), true) != m_describedWith.cend())
            m_descriptions = descriptions;
        else
            m_describedWith = {};
    }
    // The kept names can need as much room as all of them: reserved once, touched only as used.
    m_kept.reserve(names.count(), names.byteCount());
}

bool GroupFilterPass::step()
{
    const qsizetype end = qMin(m_names.count(), m_row + NamesPerStep);
    if (m_matcher.matchesEverything()) {
        take(m_row, end, true);
        m_row = end;
        return m_row >= m_names.count();
    }
    while (m_row < end) {
        const qsizetype hit = nextNameHolding(m_row, end);
        takeOthers(m_row, hit);
        if (hit < end)
            take(hit, hit + 1, true);
        m_row = qMin(hit + 1, end);
    }
    return m_row >= m_names.count();
}

qsizetype GroupFilterPass::nextNameHolding(qsizetype row, qsizetype end) const
{
    const char *const arena = m_names.arena();
    const char *const stop = arena + m_names.beginOf(end);
    const char *from = arena + m_names.beginOf(row);
    while (const char *at = m_matcher.find(from, stop)) {
        // The match lies in the name whose bytes hold its first byte, unless it runs on into the next.
        const qint64 position = at - arena;
        while (m_names.beginOf(row + 1) <= position)
            ++row;
        if (position + m_matcher.textSize() <= m_names.beginOf(row + 1))
            return row;
        from = at + 1;
    }
    return end;
}

void GroupFilterPass::takeOthers(qsizetype from, qsizetype to)
{
    if (!m_descriptions) {
        take(from, to, false);
        return;
    }
    // Runs of rows that agree go together.
    while (from < to) {
        const bool described = descriptionContains(from);
        qsizetype next = from + 1;
        while (next < to && descriptionContains(next) == described)
            ++next;
        take(from, next, described);
        from = next;
    }
}

void GroupFilterPass::take(qsizetype from, qsizetype to, bool contained)
{
    if (to <= from)
        return;
    if (contained)
        m_containing += to - from;
    if (contained == (m_mode == FilterMode::KeepContaining)) {
        m_kept.append(m_names, from, to);
        m_keptCount += to - from;
    }
}

bool GroupFilterPass::descriptionContains(qsizetype row) const
{
    if (!m_descriptions)
        return false;
    // A tagged list names each row's description: no lookup by name, no jump through memory.
    if (m_names.hasTags()) {
        const quint32 tag = m_names.tagAt(row);
        return tag != GroupNames::NoTag && m_describedWith[tag];
    }
    const qsizetype index = m_descriptions->indexOf(m_names.bytesAt(row));
    return index >= 0 && m_describedWith[size_t(index)];
}

FilterOutcome GroupFilterPass::outcome() const
{
    FilterOutcome outcome;
    outcome.removed = m_row - m_keptCount;
    outcome.found = m_containing > 0;
    return outcome;
}

FilterOutcome keepGroupsContaining(GroupListModel &model, const QString &text, const FilterProgress &progress)
{
    return filterInOneGo(model, text, FilterMode::KeepContaining, progress);
}

FilterOutcome dropGroupsContaining(GroupListModel &model, const QString &text, const FilterProgress &progress)
{
    return filterInOneGo(model, text, FilterMode::DropContaining, progress);
}

} // namespace Quorvane
