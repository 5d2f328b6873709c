#pragma once

#include "app/DataFolder.h"
#include "app/Result.h"
#include "cli/CommandLine.h"
#include "cli/PostPlan.h"
#include "posting/SavedPosting.h"

#include <optional>

namespace Quorvane::Cli {

class Console;

/**
 * @short "quorvane post --posting NAME / --save-as NAME" and "quorvane postings": a saved posting
 * gives a run what its options leave out, and the options given can be stored as one.
 */
namespace SavedPostingCommands {

/** "quorvane postings": the names, one a line; with --delete, removes one. Returns the exit status. */
int postings(const PostingsCommand &command, const DataFolder &folder, Console &console);

/**
 * @p command with the fields of @p saved where the options left them out: the server, the sender,
 * the subject, the interval, the Followup-To groups and the crosspost batch size.
 */
PostCommand withSaved(const PostCommand &command, const SavedPosting &saved);

/**
 * Gives @p plan the groups, the body and the headers of @p saved that the options left out, then
 * checks that nothing a run needs is missing (a one-line problem naming the option). A saved body
 * over LargeBodyBytes needs --yes as a file's does.
 */
Result<void> complete(PostPlan &plan, const PostCommand &command, const SavedPosting *saved);

/** What --save-as stores: the options given, with @p saved's fields where they were left out. */
SavedPosting toSaved(const PostCommand &command, const PostPlan &plan, const SavedPosting *saved);

/** True when the run replaces the last run of @p saved (--replace-previous, else the posting's choice). */
bool replaces(const PostCommand &command, const SavedPosting *saved);

/**
 * The replacement of the last run of the posting @p saved by @p plan's articles, when it is to be
 * replaced and is in the history; what stays behind is said on @p console.
 */
Result<std::optional<TakeBack>> replacement(const DataFolder &folder, const PostCommand &command,
                                            const SavedPosting *saved, const PostPlan &plan, Console &console);

/** The saved posting that records the run: --save-as, else --posting; empty for neither. */
QString recordsTheRun(const PostCommand &command);

} // namespace SavedPostingCommands

} // namespace Quorvane::Cli
