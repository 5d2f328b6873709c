#include "GroupFilter.h"

#include "GroupListModel.h"

#include <QByteArrayMatcher>

namespace Quorvane {

namespace {

/** One pass keeping the names whose containment of @p text equals @p keepWhenContained. */
FilterOutcome filterPass(GroupListModel &model, const QString &text, bool keepWhenContained,
                         const FilterProgress &progress)
{
    const QByteArrayMatcher matcher(text.toUtf8());
    qsizetype containing = 0;
    FilterOutcome outcome;
    outcome.removed = model.keepIf(
        [&](QByteArrayView name, qsizetype) {
            const bool contained = matcher.indexIn(name.data(), name.size()) >= 0;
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
