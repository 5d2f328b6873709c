#include "program/RunTexts.h"

#include "nntp/Reply.h"
#include "posting/Crosspost.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::RunTexts {

QString scoreText(double score)
{
    return QString::number(std::round(score * 10) / 10, 'f', 1);
}

QString scoreLine(double score)
{
    return u"Spam score of this run: %1 (\u2264 %2 recommended)"_s.arg(scoreText(score)).arg(SpamScoreLimit);
}

QString scoreQuestion(double score)
{
    return u"This run scores %1 on the usual spam measure (over %2 is commonly cancelled). Post anyway?"_s
        .arg(scoreText(score))
        .arg(SpamScoreLimit);
}

QString runQuestion(qsizetype groups, qsizetype articles, int seconds, bool crosspost)
{
    return crosspost ? u"Post to %1 groups in %2 articles every %3 seconds?"_s.arg(groups).arg(articles).arg(seconds)
                     : u"Post to %1 groups every %2 seconds?"_s.arg(groups).arg(seconds);
}

QString scoreRefusal(const QString &scoreLine)
{
    return scoreLine + u" The run does not start: post to fewer groups, crosspost them (--crosspost N), or "
                       u"confirm with --yes."_s;
}

QString followupHint()
{
    return u"Crossposting to more than 3 groups without a Followup-To sends every reply to all of them: "
           u"name one group here."_s;
}

QString unresolvedText(const QString &group, const QByteArray &messageId, const QByteArray &replyLine)
{
    return u"Whether %1 got the article %2 could not be found out: the server answered \"%3\". "
           u"Check the group in a newsreader before you post to it again."_s.arg(group, QString::fromLatin1(messageId),
                                                                                 serverText(replyLine));
}

QString reconnectingText(int attempt)
{
    return u"Reconnecting\u2026 (attempt %1)"_s.arg(attempt);
}

QString lossText(qsizetype sent, qsizetype total, qsizetype left)
{
    return u"The connection was lost after %1 of %2 groups; %3 were not posted."_s.arg(sent).arg(total).arg(left);
}

QString reportFailedText(const QString &reportPath, const QString &error)
{
    return u"The report file could not be written: %1\n%2\nThe posting goes on; its records are lost."_s.arg(reportPath,
                                                                                                             error);
}

QString reportFailedLine(const QString &reportPath, const QString &error)
{
    return u"The report "_s + reportPath + u" could not be written (" + error +
           u"); the run goes on, its records are lost."_s;
}

QString completedQuestion()
{
    return u"(Operation Complete, Review Report ? )"_s;
}

QString exitQuestion(qsizetype done, qsizetype total)
{
    return u"A posting run is going on (%1 of %2 done). Stop it and exit?"_s.arg(done).arg(total);
}

QString messageIdRefusedText(const QStringList &groups, const QByteArray &replyLine)
{
    return u"The server refused the article to %1 because of its Message-ID: \"%2\"\n"
           u"The run was stopped; the groups not yet posted stay in the list. Enter a domain of your own "
           u"(for example your provider's) under Options > Preferences, \"Domain for Message-IDs\", and "
           u"post again."_s.arg(batchName(groups), serverText(replyLine));
}

QString messageIdDomainNote()
{
    return u"Used for the Message-IDs of your articles when your e-mail address is at a reserved name "
           u"(such as example.invalid or example.com), which some servers refuse. Empty: this computer's own "
           u"name, if it has a full one."_s;
}

QByteArray verdictLine(const QStringList &groups, VerdictKind kind, int code, const QByteArray &replyLine)
{
    QByteArray line = kind == VerdictKind::Posted ? "posted " : kind == VerdictKind::Unknown ? "unknown " : "failed ";
    line += groups.join(u',').toUtf8();
    // The reply line starts with its code; a reason of our own (no code) follows the groups alone.
    if (code > 0 && !replyLine.startsWith(QByteArray::number(code)))
        line += ' ' + QByteArray::number(code);
    if (!replyLine.isEmpty())
        line += ' ' + replyLine;
    return line;
}

QString summary(int posted, int failed, int left, const QString &reportPath)
{
    return u"%1 group(s) posted, %2 failed, %3 left; report: %4"_s.arg(posted).arg(failed).arg(left).arg(reportPath);
}

QString connectionLostLine()
{
    return u"The connection to the server was lost."_s;
}

QString unfinishedLine()
{
    return u"The run did not finish; \"quorvane resume\" finishes it."_s;
}

QString stoppingLine()
{
    return u"Stopping: the article under way gets a few seconds for its verdict."_s;
}

QString messageIdRefusedLine(const QStringList &groups, const QByteArray &replyLine)
{
    return u"The server refused the article to "_s + batchName(groups) + u" because of its Message-ID (\""_s +
           serverText(replyLine) +
           u"\"); the run was stopped. Give a domain of your own, for example your provider's, with "
           u"--message-id-domain DOMAIN (or set \"Domain for Message-IDs\" in the window's preferences)."_s;
}

QString logonWantedLine(const QByteArray &replyLine)
{
    return u"The server wants a logon before it takes articles (\""_s + serverText(replyLine) +
           u"\"); the run was stopped. Store an account for the server in the window (News Server page, "
           u"\"This server requires me to log on\"), then \"quorvane resume\"."_s;
}

} // namespace Quorvane::RunTexts
