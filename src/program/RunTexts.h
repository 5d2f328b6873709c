#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Quorvane {

/** What became of one article of a run, as the window and the command line tell it. */
enum class VerdictKind {
    Posted,  ///< the server took it (or had it, looked up after an interruption)
    Failed,  ///< the server refused it, or it could not be made or sent
    Unknown, ///< no verdict came: the article is looked up when the run goes on
};

/**
 * @short Every text a posting run shows the user, in the window and on the command line.
 *
 * The run's notices and questions live here so that both front ends say the same thing the same
 * way; a text only one front end shows says so in its name.
 */
namespace RunTexts {

/** A spam score as the page and the questions show it: rounded to one decimal. */
QString scoreText(double score);
/** The post page's score line. */
QString scoreLine(double score);
/** The question before a run whose score is over the limit (the window). */
QString scoreQuestion(double score);
/** The question before a run (the window, when it asks before a run). */
QString runQuestion(qsizetype groups, qsizetype articles, int seconds, bool crosspost);
/** The command line's refusal of a run over the limit; @p scoreLine is the plan's score line. */
QString scoreRefusal(const QString &scoreLine);
/** The hint beside a crosspost to more than three groups without a Followup-To. */
QString followupHint();

/** STAT could not settle whether @p group got the article @p messageId (the server said @p replyLine). */
QString unresolvedText(const QString &group, const QByteArray &messageId, const QByteArray &replyLine);
/** A lost connection is made again: attempt @p attempt (from 1). */
QString reconnectingText(int attempt);
/** The window's notice when the connection stayed lost: @p sent of @p total groups, @p left not posted. */
QString lossText(qsizetype sent, qsizetype total, qsizetype left);
/** The window's notice when a report record could not be written. */
QString reportFailedText(const QString &reportPath, const QString &error);
/** The command line's notice when a report record could not be written. */
QString reportFailedLine(const QString &reportPath, const QString &error);
/** The window's question when the run is complete. */
QString completedQuestion();

/** The command line's line for one verdict: "posted GROUPS REPLY", "failed …" or "unknown …". */
QByteArray verdictLine(const QStringList &groups, VerdictKind kind, int code, const QByteArray &replyLine);
/** The command line's summary at the end of a run. */
QString summary(int posted, int failed, int left, const QString &reportPath);
/** The command line's notice for a connection that stayed lost. */
QString connectionLostLine();
/** The command line's notice for a run that did not finish. */
QString unfinishedLine();
/** The command line's notice when it is told to stop. */
QString stoppingLine();

} // namespace RunTexts

} // namespace Quorvane
