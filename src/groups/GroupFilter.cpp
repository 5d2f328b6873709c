#include "GroupFilter.h"

#include "GroupDescriptions.h"
#include "GroupListModel.h"

#include <algorithm>

#include <string_view>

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
    , m_needle(text.toUtf8())
    , m_mode(mode)
{
    if (descriptions) {
        // One search through all descriptions up front; a name is then looked up only when its own
        // bytes do not hold the text, and not at all when no description does.
        m_describedWith = descriptions->descriptionsContaining(m_needle);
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
    const std::string_view wanted(m_needle.constData(), size_t(m_needle.size()));
    const qsizetype end = qMin(m_names.count(), m_row + NamesPerStep);
    const bool tagged = m_names.hasTags();
    for (; m_row < end; ++m_row) {
        const QByteArrayView name = m_names.bytesAt(m_row);
        // Names are short: a plain search (memchr for the first byte, then a compare) beats a
        // skip table here.
        const bool contained =
            std::string_view(name.data(), size_t(name.size())).find(wanted) != std::string_view::npos ||
            descriptionContains(m_row);
        m_containing += contained ? 1 : 0;
        if (contained == (m_mode == FilterMode::KeepContaining)) {
            if (tagged)
                m_kept.append(name, m_names.tagAt(m_row));
            else
                m_kept.append(name);
            ++m_keptCount;
        }
    }
    return m_row >= m_names.count();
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
