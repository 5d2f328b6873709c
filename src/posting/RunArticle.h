#pragma once

#include "nntp/ConnectionSettings.h"
#include "posting/PostInputs.h"

#include <QString>
#include <QStringList>

namespace Quorvane {

/** The shortest and the longest time between two posts of a run, in seconds. */
constexpr int MinRunIntervalSeconds = 3;
constexpr int MaxRunIntervalSeconds = 60;
/** The most groups one run posts to (a group list holding more is refused). */
constexpr qsizetype MaxRunGroups = 4'000'000;

/** The server a run posts to, as its journal keeps it (never an account or a password). */
struct RunServer
{
    QString host;
    quint16 port = 119;
    Security security = Security::None;
};

/** What a posting run sends, and where, fixed when the run starts. */
struct RunArticle
{
    PostInputs inputs;
    int intervalSeconds = 3;
    RunServer server;
    int groupsPerArticle = 1; ///< 1: one article per group; more: crossposted batches of that size
    QStringList followupTo{}; ///< the Followup-To header of every article; empty: none
};

} // namespace Quorvane
