#pragma once

#include "posting/RunArticle.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Quorvane {

/** What became of one group of a run, as its journal tells it. */
struct GroupOutcome
{
    enum class State {
        Left,    ///< nothing sent yet
        Unknown, ///< the article was sent (messageId) but no verdict came
        Posted,  ///< the server took it (240), or STAT found it later
        Failed,  ///< refused by the server, or not posted (name that cannot be posted to)
    };

    QString group;
    State state = State::Left;
    QByteArray messageId; ///< of the last article sent to the group
    QString text;         ///< the server's reply line or the reason
};

/** The groups of one article sent without a verdict, and its Message-ID. */
struct UnknownBatch
{
    QStringList groups;
    QByteArray messageId;
};

/**
 * @short A posting run as its journal tells it: the article, the server and every group's outcome.
 *
 * Filled by JournalReader. A journal without the closing "start" record of its header was cut off
 * before anything was sent (started is false); a journal that ends with "finished" is over.
 */
struct RunState
{
    QString path;
    RunArticle article;
    QList<GroupOutcome> groups;
    QString continues;   ///< file name of the journal this one replaces, if any
    QDateTime startedAt; ///< when the journal was started (UTC); invalid when its "start" record has none
    bool started = false;
    bool finished = false;

    int count(GroupOutcome::State state) const;
    /** Groups without anything sent, in the run's order. */
    QStringList groupsLeft() const;
    /** The groups left, split into the articles the run would post (article.groupsPerArticle each). */
    QList<QStringList> batchesLeft() const;
    /** Groups whose article was sent without a verdict, in the run's order. */
    QList<GroupOutcome> unknown() const;
    /**
     * The articles sent without a verdict, in the run's order: the unknown groups gathered by the
     * Message-ID of their article (a crossposted batch is one article for several groups).
     */
    QList<UnknownBatch> unknownBatches() const;
    /** True when something remains to be done: a group left or a verdict unknown. */
    bool unfinished() const;
};

} // namespace Quorvane
