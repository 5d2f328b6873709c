#include "GroupFilter.h"

#include "GroupListModel.h"

#include <string_view>

namespace Quorvane {

namespace {

/** One pass keeping the names whose containment of @p text equals @p keepWhenContained. */
FilterOutcome filterPass(GroupListModel &model, const QString &text, bool keepWhenContained,
                         const FilterProgress &progress)
{
    const QByteArray needle = text.toUtf8();
    const std::string_view wanted(needle.constData(), size_t(needle.size()));
    qsizetype containing = 0;
    FilterOutcome outcome;
    outcome.removed = model.keepIf(
        [&](QByteArrayView name, qsizetype) {
            // Names are short: a plain search (memchr for the first byte, then a compare) beats a
            // skip table here.
            const bool contained =
                std::string_view(name.data(), size_t(name.size())).find(wanted) != std::string_view::npos;
            containing += contained ? 1 : 0;
            return contained == keepWhenContained;
        },
        progress);
    outcome.found = containing > 0;
    return outcome;
}

} // namespace

FilterOutcome keepGroupsContaining(GroupListModel &model, const QString &text, const FilterProgress &progress)
{
    return filterPass(model, text, true, progress);
}

FilterOutcome dropGroupsContaining(GroupListModel &model, const QString &text, const FilterProgress &progress)
{
    return filterPass(model, text, false, progress);
}

} // namespace Quorvane
