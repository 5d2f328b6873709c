/*
 * Handles saved postings for the command line: it lists or deletes them, merges one into a post
 * command and its plan, and turns a run's options back into a posting. withSaved() fills the
 * command's option fields. complete() fills the plan's groups, body and headers, then checks that
 * the run lacks nothing. toSaved() builds what --save-as stores. replacement() turns the posting's
 * last recorded run into the Supersedes targets for the plan's articles. recordsTheRun() names the
 * posting that records the new run.
 */
#include "cli/SavedPostingCommands.h"

#include "app/ControlEscapes.h"
#include "cli/Console.h"
#include "posting/RunHistory.h"
#include "posting/TakeBackPlan.h"

#include <QCoreApplication>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Cli::SavedPostingCommands {

int postings(const PostingsCommand &command, const DataFolder &folder, Console &console)
{
    const SavedPostings postings(folder.path());
    // A name pathOf() refuses and a name with no file both give ExitUsage; in the first case the
    // message is pathOf()'s own problem.
    if (!command.remove.isEmpty()) {
        const Result<QString> path = postings.pathOf(command.remove);
        if (!path || !QFile::exists(*path)) {
            console.notice(u"quorvane: "_s + (path ? QCoreApplication::translate("SavedPostingCommands",
                                                                                 "There is no saved posting \"%1\".")
                                                         .arg(command.remove)
                                                   : path.errorString()));
            return ExitUsage;
        }
        // A file that exists but cannot be removed is also a usage error, and the message names
        // its path.
        if (!QFile::remove(*path)) {
            console.notice(u"quorvane: %1: "_s.arg(*path) +
                           QCoreApplication::translate("SavedPostingCommands", "the file cannot be removed."));
            return ExitUsage;
        }
        console.notice(QCoreApplication::translate("SavedPostingCommands", "The saved posting \"%1\" was removed.")
                           .arg(command.remove));
        return ExitAllPosted;
    }
    // Each name is printed with its control characters escaped. An empty list is only a notice and
    // still exits with ExitAllPosted.
    const QStringList names = postings.names();
    for (const QString &name : names)
        console.result(QString::fromUtf8(escapedControls(name.toUtf8())));
    if (names.isEmpty())
        console.notice(QCoreApplication::translate(
            "SavedPostingCommands", "There is no saved posting; \"quorvane post … --save-as NAME\" saves one."));
    return ExitAllPosted;
}

PostCommand withSaved(const PostCommand &command, const SavedPosting &saved)
{
    PostCommand merged = command;
    // A blank or whitespace-only server name counts as left out.
    if (merged.server.name.trimmed().isEmpty())
        merged.server.name = saved.server;
    // The sender is taken as a pair: if either the name or the address was given, neither comes
    // from the posting.
    if (merged.senderName.isEmpty() && merged.senderAddress.isEmpty()) {
        merged.senderName = saved.inputs.senderName;
        merged.senderAddress = saved.inputs.senderAddress;
    }
    if (merged.subject.isEmpty())
        merged.subject = saved.inputs.subject;
    // Only an unset interval takes the saved one, and only when that is positive; an explicit 0
    // stays 0.
    if (!merged.intervalSeconds && saved.intervalSeconds > 0)
        merged.intervalSeconds = saved.intervalSeconds;
    // The saved groups are joined into the one comma-separated string the command holds.
    if (merged.followupTo.isEmpty())
        merged.followupTo = saved.followupTo.join(u',');
    // 0 means one article per group, so an explicit 0 cannot override a saved batch size.
    if (merged.groupsPerArticle == 0)
        merged.groupsPerArticle = saved.groupsPerArticle;
    return merged;
}

Result<void> complete(PostPlan &plan, const PostCommand &command, const SavedPosting *saved)
{
    // Without a saved posting, only the checks below run.
    if (saved) {
        if (plan.groups.isEmpty())
            plan.groups = saved->groups;
        // A body taken from the posting gets the same --yes check as a body file, measured in
        // UTF-8 bytes.
        if (plan.inputs.body.isEmpty()) {
            plan.inputs.body = saved->inputs.body;
            const qint64 bytes = plan.inputs.body.toUtf8().size();
            if (bytes > LargeBodyBytes && !command.yes)
                return Problem{QCoreApplication::translate("SavedPostingCommands", "The saved posting's message: ") +
                               largeBodyText(bytes) +
                               QCoreApplication::translate("SavedPostingCommands",
                                                           " Confirm with --yes to post it all the same.")};
        }
        // The options given change the saved headers as they change a run's for "supersede"; a
        // signature read from --signature-file is already in the plan.
        ArticleHeaders headers = command.headers.appliedTo(saved->inputs.headers);
        if (!command.headers.signatureFile.isEmpty())
            headers.signature = plan.inputs.headers.signature;
        plan.inputs.headers = headers;
    }
    // When a posting was named, this is appended to every missing-option message, e.g. "--subject
    // TEXT is missing (and the saved posting "weekly" has none).".
    const QString from =
        saved ? QCoreApplication::translate("SavedPostingCommands", " (and the saved posting \"%1\" has none)")
                    .arg(command.posting)
              : QString();
    // The server is checked on the command, not the plan, and complete() takes no server from @p
    // saved: only withSaved() supplies it.
    if (command.server.name.trimmed().isEmpty())
        return Problem{QCoreApplication::translate("SavedPostingCommands", "--server NAME is missing") + from + u'.'};
    if (plan.groups.isEmpty())
        return Problem{QCoreApplication::translate("SavedPostingCommands", "--groups FILE is missing") + from + u'.'};
    if (plan.inputs.senderName.isEmpty() || plan.inputs.senderAddress.isEmpty())
        return Problem{QCoreApplication::translate("SavedPostingCommands", "--from \"Name <address>\" is missing") +
                       from + u'.'};
    // The subject and body must hold more than whitespace, while the sender fields only need to be
    // non-empty.
    if (plan.inputs.subject.trimmed().isEmpty())
        return Problem{QCoreApplication::translate("SavedPostingCommands", "--subject TEXT is missing") + from + u'.'};
    if (plan.inputs.body.trimmed().isEmpty())
        return Problem{QCoreApplication::translate("SavedPostingCommands", "--body FILE is missing") + from + u'.'};
    return {};
}

SavedPosting toSaved(const PostCommand &command, const PostPlan &plan, const SavedPosting *saved)
{
    SavedPosting posting;
    posting.server = command.server.name;
    posting.groups = plan.groups;
    posting.groupsPerArticle = plan.groupsPerArticle;
    // An unset interval is stored as 0, which withSaved() then treats as having no saved interval.
    posting.intervalSeconds = command.intervalSeconds.value_or(0);
    posting.inputs = plan.inputs;
    posting.followupTo = plan.followupTo;
    // --replace-previous wins; otherwise an earlier posting's choice is kept, and a new posting
    // replaces its previous run by default.
    posting.replacePrevious = command.replacePrevious.value_or(saved ? saved->replacePrevious : true);
    // Saved again under its own name, a posting keeps the run its next copy replaces.
    if (saved && command.saveAs == command.posting)
        posting.lastRun = saved->lastRun;
    return posting;
}

bool replaces(const PostCommand &command, const SavedPosting *saved)
{
    // Unlike toSaved(), with no option and no posting the answer is false.
    return command.replacePrevious.value_or(saved && saved->replacePrevious);
}

Result<std::optional<TakeBack>> replacement(const DataFolder &folder, const PostCommand &command,
                                            const SavedPosting *saved, const PostPlan &plan, Console &console)
{
    // Nothing to replace gives an empty optional, not a problem. That covers no posting, replacing
    // turned off, or a posting that has never recorded a run.
    if (!saved || !replaces(command, saved) || saved->lastRun.isEmpty())
        return std::optional<TakeBack>();
    Result<std::optional<TakeBack>> found =
        TakeBackPlan::prepareReplacement(folder.path(), saved->lastRun, plan.articles());
    if (!found)
        return found.problem();
    // A last run gone from the history is only a notice, and the run goes on without Supersedes.
    if (!*found) {
        console.notice(QCoreApplication::translate(
                           "SavedPostingCommands",
                           "The last run of the saved posting (%1) is no longer in the run history: nothing is "
                           "replaced this time.")
                           .arg(saved->lastRun));
        return found;
    }
    // The earlier run is read only to name the groups that keep their copy. If it cannot be read,
    // no groups are listed, and the replacement still stands.
    const Result<PastRun> earlier = RunHistory(folder.path()).run(saved->lastRun);
    const QStringList kept = earlier ? TakeBackPlan::keptGroups(*earlier, **found) : QStringList();
    console.notice(
        QCoreApplication::translate("SavedPostingCommands",
                                    "Replacing the copies of the run %1: %2 article(s) supersede an earlier one.")
            .arg(saved->lastRun)
            .arg((*found)->targets.size()));
    if (!kept.isEmpty())
        console.notice(QCoreApplication::translate(
                           "SavedPostingCommands",
                           "%1 group(s) keep the earlier copy (no longer in the list, or their earlier article "
                           "is superseded in another group): %2")
                           .arg(kept.size())
                           .arg(QString::fromUtf8(escapedControls(kept.join(u", "_s).toUtf8()))));
    return found;
}

QString recordsTheRun(const PostCommand &command)
{
    // --save-as wins over --posting.
    return command.saveAs.isEmpty() ? command.posting : command.saveAs;
}

} // namespace Quorvane::Cli::SavedPostingCommands
