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

} // namespace Quorvane::RunTexts
