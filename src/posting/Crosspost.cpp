/*
 * Splits a run's groups into crosspost batches and scores the run on the Breidbart Index. Both
 * functions clamp groups-per-article through batchSize, so a score describes the batches that
 * crosspostBatches would make. batchName and batchGroups turn a batch into its comma-joined name
 * and back.
 */
#include "posting/Crosspost.h"

#include <QtGlobal>

#include <cmath>

namespace Quorvane {

namespace {

int batchSize(int groupsPerArticle)
{
    return qBound(MinGroupsPerArticle, groupsPerArticle, MaxGroupsPerArticle);
}

} // namespace

QList<QStringList> crosspostBatches(const QStringList &groups, int groupsPerArticle)
{
    const int size = batchSize(groupsPerArticle);
    QList<QStringList> batches;
    // Ceiling division: 45 groups in batches of 20 reserve (45 + 19) / 20 = 3 batches.
    batches.reserve((groups.size() + size - 1) / size);
    for (qsizetype i = 0; i < groups.size(); i += size)
        batches.append(groups.mid(i, size));
    return batches;
}

double breidbartIndex(PostingMode mode, int groupsPerArticle, qsizetype groupCount)
{
    const qsizetype size = mode == PostingMode::Separately ? 1 : batchSize(groupsPerArticle);
    const qsizetype fullBatches = groupCount / size;
    const qsizetype rest = groupCount % size;
    // For 45 groups crossposted 20 at a time, the score is 2 × √20 + √5 ≈ 8.94 + 2.24 = 11.18.
    // Posted separately, the size is 1 and the score is 45.
    return double(fullBatches) * std::sqrt(double(size)) + std::sqrt(double(rest));
}

QString batchName(const QStringList &groups)
{
    return groups.join(u',');
}

QStringList batchGroups(const QString &name)
{
    return name.split(u',');
}

} // namespace Quorvane
