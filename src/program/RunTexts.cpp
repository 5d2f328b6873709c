/*
 * Builds every text a posting run shows. Nearly all of them go through QCoreApplication::translate
 * under the "RunTexts" context, so the window and the command line share one translation. The
 * verdict line and the summary are fixed, untranslated formats for the command line's output.
 * Numbers are filled in with chained arg() calls, so each placeholder takes the values in order.
 */
#include "program/RunTexts.h"

#include "nntp/Reply.h"
#include "posting/Crosspost.h"

#include <QCoreApplication>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::RunTexts {

QString scoreText(double score)
{
    // Rounds to one decimal before formatting: 2.25 × 10 = 22.5, std::round gives 23 (halves go
    // away from zero), and the result is shown as "2.3".
    return QString::number(std::round(score * 10) / 10, 'f', 1);
}

QString scoreLine(double score)
{
    // The score goes through scoreText(), so this line and the question show the same figure; the
    // limit is inserted as it stands.
    return QCoreApplication::translate("RunTexts", "Spam score of this run: %1 (≤ %2 recommended)")
        .arg(scoreText(score))
        .arg(SpamScoreLimit);
}

QString scoreQuestion(double score)
{
    return QCoreApplication::translate(
               "RunTexts", "This run scores %1 on the usual spam measure (over %2 is commonly cancelled). Post anyway?")
        .arg(scoreText(score))
        .arg(SpamScoreLimit);
}

QString runQuestion(qsizetype groups, qsizetype articles, int seconds, bool crosspost)
{
    // The crossposted wording also names the article count, so it has three placeholders; the
    // separate wording has two and leaves the article count unused.
    return crosspost ? QCoreApplication::translate("RunTexts", "Post to %1 groups in %2 articles every %3 seconds?")
                           .arg(groups)
                           .arg(articles)
                           .arg(seconds)
                     : QCoreApplication::translate("RunTexts", "Post to %1 groups every %2 seconds?")
                           .arg(groups)
                           .arg(seconds);
}

QString scoreRefusal(const QString &scoreLine)
{
    // The given line comes first and the translated text begins with a space, so the two read as
    // consecutive sentences.
    return scoreLine + QCoreApplication::translate(
                           "RunTexts",
                           " The run does not start: post to fewer groups, crosspost them (--crosspost N), or "
                           "confirm with --yes.");
}

QString followupHint()
{
    return QCoreApplication::translate(
        "RunTexts", "Crossposting to more than 3 groups without a Followup-To sends every reply to all of them: "
                    "name one group here.");
}

QString unresolvedText(const QString &group, const QByteArray &messageId, const QByteArray &replyLine)
{
    return QCoreApplication::translate(
               "RunTexts", "Whether %1 got the article %2 could not be found out: the server answered \"%3\". "
                           "Check the group in a newsreader before you post to it again.")
        .arg(group, QString::fromLatin1(messageId), serverText(replyLine));
}

QString reconnectingText(int attempt)
{
    return QCoreApplication::translate("RunTexts", "Reconnecting… (attempt %1)").arg(attempt);
}

QString lossText(qsizetype sent, qsizetype total, qsizetype left)
{
    return QCoreApplication::translate("RunTexts", "The connection was lost after %1 of %2 groups; %3 were not posted.")
        .arg(sent)
        .arg(total)
        .arg(left);
}

QString reportFailedText(const QString &reportPath, const QString &error)
{
    return QCoreApplication::translate(
               "RunTexts", "The report file could not be written: %1\n%2\nThe posting goes on; its records are lost.")
        .arg(reportPath, error);
}

QString reportFailedLine(const QString &reportPath, const QString &error)
{
    return QCoreApplication::translate("RunTexts",
                                       "The report %1 could not be written (%2); the run goes on, its records "
                                       "are lost.")
        .arg(reportPath, error);
}

QString completedQuestion()
{
    return QCoreApplication::translate("RunTexts", "(Operation Complete, Review Report ? )");
}

QString exitQuestion(qsizetype done, qsizetype total)
{
    return QCoreApplication::translate("RunTexts", "A posting run is going on (%1 of %2 done). Stop it and exit?")
        .arg(done)
        .arg(total);
}

// The window's counterpart of messageIdRefusedLine(): it gives the same facts but points to the
// Preferences dialog instead of the command-line option.
QString messageIdRefusedText(const QStringList &groups, const QByteArray &replyLine)
{
    return QCoreApplication::translate(
               "RunTexts",
               "The server refused the article to %1 because of its Message-ID: \"%2\"\n"
               "The run was stopped; the groups not yet posted stay in the list. Enter a domain of your own "
               "(for example your provider's) under Options > Preferences, \"Domain for Message-IDs\", and "
               "post again.")
        .arg(batchName(groups), serverText(replyLine));
}

QString messageIdDomainNote()
{
    return QCoreApplication::translate(
        "RunTexts", "Used for the Message-IDs of your articles when your e-mail address is at a reserved name "
                    "(such as example.invalid or example.com), which some servers refuse. Empty: this computer's own "
                    "name, if it has a full one.");
}

QByteArray verdictLine(const QStringList &groups, VerdictKind kind, int code, const QByteArray &replyLine)
{
    // Any kind other than Posted or Unknown is written as "failed ".
    QByteArray line = kind == VerdictKind::Posted ? "posted " : kind == VerdictKind::Unknown ? "unknown " : "failed ";
    // Groups are joined with commas and no spaces, then encoded as UTF-8.
    line += groups.join(u',').toUtf8();
    // The reply line starts with its code; a reason of our own (no code) follows the groups alone.
    if (code > 0 && !replyLine.startsWith(QByteArray::number(code)))
        line += ' ' + QByteArray::number(code);
    // Example: groups a and b, Failed, code 441 and an empty reply give "failed a,b 441"; with the
    // reply "441 rejected" the code is not doubled, giving "failed a,b 441 rejected".
    if (!replyLine.isEmpty())
        line += ' ' + replyLine;
    return line;
}

QString summary(int posted, int failed, int left, const QString &reportPath)
{
    // Not translated, unlike the other texts. The report path is filled last, so a "%1" inside the
    // path is not replaced by a number.
    return u"%1 group(s) posted, %2 failed, %3 left; report: %4"_s.arg(posted).arg(failed).arg(left).arg(reportPath);
}

QString connectionLostLine()
{
    return QCoreApplication::translate("RunTexts", "The connection to the server was lost.");
}

QString unfinishedLine()
{
    return QCoreApplication::translate("RunTexts", "The run did not finish; \"quorvane resume\" finishes it.");
}

QString stoppingLine()
{
    return QCoreApplication::translate("RunTexts",
                                       "Stopping: the article under way gets a few seconds for its verdict.");
}

// The command line's counterpart of messageIdRefusedText(): it names the --message-id-domain
// option first and the window setting as the alternative.
QString messageIdRefusedLine(const QStringList &groups, const QByteArray &replyLine)
{
    return QCoreApplication::translate("RunTexts", "The server refused the article to %1 because of its Message-ID "
                                                   "(\"%2\"); the run was stopped. Give a domain of your own, for "
                                                   "example your provider's, with --message-id-domain DOMAIN (or set "
                                                   "\"Domain for Message-IDs\" in the window's preferences).")
        .arg(batchName(groups), serverText(replyLine));
}

QString logonWantedLine(const QByteArray &replyLine)
{
    // Sends the command-line user to the window to store an account, then back to the resume
    // command; the run itself is already stopped.
    return QCoreApplication::translate("RunTexts",
                                       "The server wants a logon before it takes articles (\"%1\"); the run was "
                                       "stopped. Store an account for the server in the window (News Server "
                                       "page, \"This server requires me to log on\"), then \"quorvane "
                                       "resume\".")
        .arg(serverText(replyLine));
}

} // namespace Quorvane::RunTexts
