#pragma once

#include "nntp/ConnectionSettings.h"
#include "posting/PostInputs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Quorvane {

/** One article of an earlier run: its Message-ID and the groups of its Newsgroups header. */
struct EarlierArticle
{
    QByteArray messageId;
    QStringList groups;

    bool operator==(const EarlierArticle &) const = default;
};

/**
 * What a run takes back: nothing (a posting run), or the articles of the earlier run @p runId,
 * each withdrawn with a cancel or superseded by the run's own article. A replacement is a posting
 * run of its own group list whose articles each supersede the earlier article named for their
 * groups (a target's groups are then the new article's); articles without a target go plainly.
 */
struct TakeBack
{
    enum class Kind { None, Withdraw, Supersede, Replace };

    Kind kind = Kind::None;
    QString runId;
    QList<EarlierArticle> targets;

    bool isSet() const { return kind != Kind::None; }
    /** True for a withdrawal or a correction: a run that sends only what it takes back. */
    bool isTakeBackOnly() const { return kind == Kind::Withdraw || kind == Kind::Supersede; }
};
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
    bool cancelLock = false;  ///< every article carries a Cancel-Lock, so the run can be taken back
    TakeBack takeBack{};      ///< set for a run that withdraws or corrects an earlier one
};

} // namespace Quorvane
