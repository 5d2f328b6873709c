#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Quorvane {

/** How a run posts its list: one article per group, or one article per batch of groups. */
enum class PostingMode { Separately, Crosspost };

/** The fewest and most groups one crossposted article may name. */
constexpr int MinGroupsPerArticle = 1;
constexpr int MaxGroupsPerArticle = 20;

/**
 * @p groups split, in order, into batches of @p groupsPerArticle (brought into 1 to 20); the last
 * batch holds the rest. Each batch is the Newsgroups list of one crossposted article.
 */
QList<QStringList> crosspostBatches(const QStringList &groups, int groupsPerArticle);

/**
 * The Breidbart Index of a run over @p groupCount groups: the sum, over the run's articles, of the
 * square root of the number of groups each article names. Posted separately that is the group count;
 * crossposted in batches of @p groupsPerArticle (brought into 1 to 20) it is less.
 */
double breidbartIndex(PostingMode mode, int groupsPerArticle, qsizetype groupCount);

/** Past this score on the Breidbart Index articles are commonly cancelled: a run over it is asked about. */
constexpr double SpamScoreLimit = 20.0;

/**
 * The name a run's journal and report give the article for @p groups: the names joined by commas,
 * as the Newsgroups header lists them (one group: its own name).
 */
QString batchName(const QStringList &groups);
/** The groups of a batch name written by batchName(). */
QStringList batchGroups(const QString &name);

} // namespace Quorvane
