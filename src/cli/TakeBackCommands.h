#pragma once

#include "app/DataFolder.h"
#include "app/Result.h"
#include "cli/CommandLine.h"
#include "posting/PostInputs.h"
#include "posting/TakeBackPlan.h"
#include "program/RunTexts.h"

#include <QByteArray>
#include <QStringList>

class QIODevice;

namespace Quorvane::Cli {

class Console;

/** A withdrawal or correction ready to run: what it sends, and how. */
struct TakeBackRequest
{
    TakeBackStart start;
    /** Withdrawal: the run's own sender and subject; correction: the corrected article. */
    PostInputs inputs;
    QStringList followupTo;
    int intervalSeconds = 3;
    bool cancelLock = true; ///< a correction's new articles carry a Cancel-Lock
};

/**
 * @short The command line's "runs", "withdraw", "supersede" and "check" before a connection: the
 * run history, the plan, and the question.
 */
namespace TakeBackCommands {

/** "quorvane runs": one line per run, newest first; with --delete, removes the run. Returns the exit status. */
int runs(const RunsCommand &command, const DataFolder &folder, Console &console);

/**
 * Prepares "withdraw": the run's withdrawal (or the rest of an interrupted one), after the warning
 * for a run posted without a Cancel-Lock and the question. The question is asked on a terminal
 * (@p answers, the line typed); elsewhere --yes must answer it. A Problem is said in one line.
 */
Result<TakeBackRequest> prepareWithdraw(const WithdrawCommand &command, const DataFolder &folder, Console &console,
                                        QIODevice *answers, bool interactive);
/** Prepares "supersede" as prepareWithdraw() does; the corrected text from --body (@p input for "-"). */
Result<TakeBackRequest> prepareSupersede(const SupersedeCommand &command, const DataFolder &folder, Console &console,
                                         QIODevice *input, bool interactive);

/** A take-back run's line for one verdict: "cancel sent …", "cancel refused …", "replacement sent …". */
QByteArray verdictLine(TakeBack::Kind kind, const QStringList &groups, VerdictKind verdict, int code,
                       const QByteArray &replyLine);
/** What follows a withdrawal's summary: a 240 is no proof, and how to find out. */
QString afterWithdrawalText(const QString &runId);

} // namespace TakeBackCommands

} // namespace Quorvane::Cli
