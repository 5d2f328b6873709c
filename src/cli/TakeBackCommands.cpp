/*
 * Runs the command line's "runs" listing and removal, and prepares withdrawals and corrections of
 * an earlier run before any connection is made. prepareWithdraw() and prepareSupersede() both get
 * the run's plan through startFor(). When an interrupted take-back is picked up, they return at
 * once with a resume notice. Otherwise they warn about a missing Cancel-Lock and put the question
 * through ask() before handing back a TakeBackRequest. verdictLine() and afterWithdrawalText()
 * give the wording of a take-back run's results.
 */
#include "cli/TakeBackCommands.h"

#include "cli/Console.h"
#include "cli/PostPlan.h"
#include "posting/ArticleComposer.h"
#include "posting/RunHistory.h"

#include <QCoreApplication>
#include <QIODevice>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Cli::TakeBackCommands {

namespace {

/** The run of @p runId with its plan, or why there is none. */
Result<TakeBackStart> startFor(const DataFolder &folder, const QString &runId, TakeBack::Kind kind)
{
    return TakeBackPlan::prepare(folder.path(), runId, kind);
}

/** Asks @p question; true when it is answered yes (typed on a terminal, or --yes). */
Result<void> ask(const QString &question, bool yes, const QString &option, Console &console, QIODevice *answers,
                 bool interactive)
{
    // --yes answers the question before anything is read, so it works without a terminal too.
    if (yes)
        return {};
    // Without a terminal, or with no device to read from, the question cannot be asked: the
    // Problem repeats it and names the option, e.g. "… Add --yes to withdraw without the
    // question."
    if (!interactive || !answers)
        return Problem{QCoreApplication::translate("TakeBackCommands", "%1 Add --yes to %2 without the question.")
                           .arg(question, option)};
    console.notice(question + u" [y/N]"_s);
    // At most 64 bytes of one line are read, and case and surrounding blanks are ignored, so " Yes
    // " counts; an empty line or the end of input reads as no.
    const QByteArray answer = answers->readLine(64).trimmed().toLower();
    if (answer == "y" || answer == "yes")
        return {};
    // Any other answer, the default N included, refuses, and nothing is prepared.
    return Problem{QCoreApplication::translate("TakeBackCommands", "Nothing was sent.")};
}

// Counts group entries over all articles, so a group named by two articles counts twice; the
// number goes into the correction question.
qsizetype groupCount(const QList<EarlierArticle> &articles)
{
    qsizetype count = 0;
    for (const EarlierArticle &article : articles)
        count += article.groups.size();
    return count;
}

} // namespace

int runs(const RunsCommand &command, const DataFolder &folder, Console &console)
{
    RunHistory history(folder.path());
    // The run to remove is looked up first, so an unknown id fails with the lookup's error and
    // ExitUsage before anything is removed.
    if (!command.remove.isEmpty()) {
        const Result<PastRun> run = history.run(command.remove);
        if (!run) {
            console.notice(u"quorvane: "_s + run.errorString());
            return ExitUsage;
        }
        if (const Result<void> removed = history.remove(run->id); !removed) {
            console.notice(u"quorvane: "_s + removed.errorString());
            return ExitUsage;
        }
        console.notice(
            QCoreApplication::translate("TakeBackCommands",
                                        "The run %1 was removed from the history; its articles stay on the server.")
                .arg(run->id));
        // Removal ends the command; the listing below is not printed.
        return ExitAllPosted;
    }
    QStringList problems;
    // Problems collected while reading the history are shown as notices before the runs that were
    // read; neither changes the exit status.
    const QList<PastRun> all = history.runs(&problems);
    for (const QString &problem : std::as_const(problems))
        console.notice(problem);
    for (const PastRun &run : all)
        console.result(run.listLine());
    if (all.isEmpty())
        console.notice(QCoreApplication::translate("TakeBackCommands", "The run history is empty."));
    // An empty history is no error: the status is the same as after a listing.
    return ExitAllPosted;
}

Result<TakeBackRequest> prepareWithdraw(const WithdrawCommand &command, const DataFolder &folder, Console &console,
                                        QIODevice *answers, bool interactive)
{
    Result<TakeBackStart> start = startFor(folder, command.run, TakeBack::Kind::Withdraw);
    if (!start)
        return start.problem();
    // The withdrawal keeps the run's own inputs and interval, with no follow-up groups and no
    // Cancel-Lock, which the request uses only for a correction's new articles.
    TakeBackRequest request{*start, start->original.inputs, {}, start->original.intervalSeconds, false};
    // A resumed withdrawal skips the warning and the question; the count is the articles still to
    // send plus the batches whose outcome is unknown.
    if (start->resumed) {
        console.notice(QCoreApplication::translate("TakeBackCommands",
                                                   "Resuming the withdrawal of the run %1: %2 article(s) left.")
                           .arg(start->takeBack.runId)
                           .arg(start->left.size() + start->resumed->unknownBatches().size()));
        return request;
    }
    // The warning comes before the question, so it is seen before the answer.
    if (!start->original.cancelLock)
        console.notice(TakeBackPlan::noLockWarning());
    if (Result<void> asked = ask(TakeBackPlan::withdrawQuestion(start->takeBack), command.yes, u"withdraw"_s, console,
                                 answers, interactive);
        !asked)
        return asked.problem();
    return request;
}

Result<TakeBackRequest> prepareSupersede(const SupersedeCommand &command, const DataFolder &folder, Console &console,
                                         QIODevice *input, bool interactive)
{
    Result<TakeBackStart> start = startFor(folder, command.run, TakeBack::Kind::Supersede);
    if (!start)
        return start.problem();
    const RunArticle &original = start->original;
    // Starts from the original article's text, follow-up groups and interval; the command's
    // options then overwrite single fields.
    TakeBackRequest request{*start, original.inputs, original.followupTo, original.intervalSeconds, command.cancelLock};
    if (start->resumed) {
        // The rest of an interrupted correction goes with the text it began with, kept in its journal.
        request.inputs = start->resumed->article.inputs;
        request.followupTo = start->resumed->article.followupTo;
        request.cancelLock = start->resumed->article.cancelLock;
        console.notice(QCoreApplication::translate("TakeBackCommands",
                                                   "Resuming the correction of the run %1: %2 article(s) left.")
                           .arg(start->takeBack.runId)
                           .arg(start->left.size() + start->resumed->unknownBatches().size()));
        return request;
    }
    // The body is read only for a fresh correction; with "-" it comes from @p input, the same
    // device ask() reads the answer from below.
    const Result<QString> body = PostPlan::readBody(command.bodyFile, input, command.yes);
    if (!body)
        return body.problem();
    request.inputs.body = *body;
    // Options that are not given keep the original's subject and sender.
    if (command.subject)
        request.inputs.subject = *command.subject;
    if (command.sender) {
        request.inputs.senderName = command.sender->first;
        request.inputs.senderAddress = command.sender->second;
    }
    if (command.followupTo) {
        // A follow-up list that groupList() refuses fails the command, its error prefixed with the
        // option name.
        const Result<QStringList> followup = ArticleComposer::groupList(*command.followupTo);
        if (!followup)
            return Problem{u"--followup-to: "_s + followup.errorString()};
        request.followupTo = *followup;
    }
    if (command.intervalSeconds)
        request.intervalSeconds = *command.intervalSeconds;
    if (!original.cancelLock)
        console.notice(TakeBackPlan::noLockWarning());
    const QString question =
        QCoreApplication::translate("TakeBackCommands", "Replace the article in %1 groups with the corrected one?")
            .arg(groupCount(start->takeBack.targets));
    if (Result<void> asked = ask(question, command.yes, u"correct"_s, console, input, interactive); !asked)
        return asked.problem();
    return request;
}

QByteArray verdictLine(TakeBack::Kind kind, const QStringList &groups, VerdictKind verdict, int code,
                       const QByteArray &replyLine)
{
    // "posted GROUPS REPLY" becomes "cancel sent GROUPS REPLY": a 240 to a cancel is no proof.
    QByteArray line = RunTexts::verdictLine(groups, verdict, code, replyLine);
    // The first blank ends the verdict word; the rest from the blank on is kept behind the new
    // words, e.g. "posted a.b 240 ok" for a withdrawal becomes "cancel sent a.b 240 ok".
    const qsizetype blank = line.indexOf(' ');
    const QByteArray what = kind == TakeBack::Kind::Withdraw ? "cancel " : "replacement ";
    // Any verdict other than Posted or Failed reads as unknown.
    const QByteArray word = verdict == VerdictKind::Posted   ? "sent"
                            : verdict == VerdictKind::Failed ? "refused"
                                                             : "unknown";
    // A line without a blank yields only the two words, e.g. "replacement unknown".
    return what + word + (blank < 0 ? QByteArray() : line.mid(blank));
}

QString afterWithdrawalText(const QString &runId)
{
    return QCoreApplication::translate(
               "TakeBackCommands",
               "A server's 240 says it took the cancel, not that the article is gone; \"quorvane check %1\" "
               "tells what the server holds now.")
        .arg(runId);
}

} // namespace Quorvane::Cli::TakeBackCommands
