#pragma once

#include "app/Result.h"
#include "cli/Console.h"
#include "nntp/ConnectionSettings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace Quorvane::Cli {

/** The exit statuses of the command-line mode. */
enum ExitStatus : int {
    ExitAllPosted = 0,        ///< everything asked for was done (every group posted, the list downloaded)
    ExitSomeRefused = 1,      ///< the server refused at least one article
    ExitUsage = 2,            ///< the command line or an input file cannot be used
    ExitConnectionFailed = 3, ///< no connection, or the logon was refused
    ExitInterrupted = 4,      ///< the run stopped half-way; "quorvane resume" finishes it
};

/** Which stored server to use, and what the command line changes for this one connection. */
struct ServerChoice
{
    QString name;
    std::optional<quint16> port;
    std::optional<Security> security;
    /** A certificate fingerprint (SHA-256, hex) to trust for this connection and store for the server. */
    QString trustFingerprint;
    /** --compress / --no-compress; nothing: the preference decides. */
    std::optional<bool> compress;
};

struct DownloadCommand
{
    ServerChoice server;
    /** "all", "moderated" or "exclude-moderated"; empty: the format chosen in the preferences. */
    QString format;
    /** --descriptions / --no-descriptions; nothing: the preference decides. */
    std::optional<bool> descriptions;
};

struct PostCommand
{
    ServerChoice server;
    QString groupsFile; ///< a saved list or a cache file; "-" is standard input
    QString senderName;
    QString senderAddress;
    QString subject;
    QString bodyFile; ///< "-" is standard input
    std::optional<int> intervalSeconds;
    QString followupTo;       ///< groups separated by commas, as typed; empty: no Followup-To
    int groupsPerArticle = 0; ///< 0: each group gets its own article; 1..20 with --crosspost
    bool dryRun = false;
    bool yes = false;
    QString messageIdDomain; ///< --message-id-domain; empty: the one set in the preferences
    bool cancelLock = true;  ///< false with --no-cancel-lock
};

/** "quorvane runs": the run history, newest first; with --delete, removes one run from it. */
struct RunsCommand
{
    QString remove; ///< the run to remove (an id or "last"); empty: list
};

/** "quorvane withdraw RUN": a cancel for every article of the run the server took. */
struct WithdrawCommand
{
    QString run; ///< an id of "quorvane runs", or "last"
    bool yes = false;
};

/**
 * "quorvane supersede RUN --body FILE": a new article for every article of the run the server
 * took, superseding it; what is not given is the run's.
 */
struct SupersedeCommand
{
    QString run;
    QString bodyFile; ///< "-" is standard input
    std::optional<QString> subject;
    std::optional<std::pair<QString, QString>> sender;
    std::optional<QString> followupTo;
    std::optional<int> intervalSeconds;
    bool cancelLock = true;
    bool yes = false;
};

/** "quorvane check RUN": STAT for every article of the run, on its server or another stored one. */
struct CheckCommand
{
    QString run;
    ServerChoice server; ///< name empty: the run's server
};

struct ResumeCommand
{
    QString server;          ///< empty: the unfinished run of any server
    QString messageIdDomain; ///< --message-id-domain; empty: the one set in the preferences
    /** --port: the port the run went to when it was not the stored server's (the journal must agree). */
    std::optional<quint16> port{};
    bool yes = false; ///< --yes: go on even when the run's spam score is over the limit
};

/**
 * "quorvane servers": lists the stored servers; "servers add HOST", "servers remove NAME" and
 * "servers set-password NAME" change them. A password is never an argument: it is read from
 * standard input, or asked for without echo on a terminal.
 */
struct ServersCommand
{
    enum class Action { List, Add, Remove, SetPassword };
    Action action = Action::List;
    QString name; ///< the server added, removed or given a password
    std::optional<quint16> port;
    std::optional<Security> security;
    QString user;    ///< --user: the account (add, set-password)
    QString keyFile; ///< --key-file: the password is protected with the key in this file, not the per-user key
};

/** --help or "help": the text to print; nothing else is done. */
struct HelpCommand
{
    QString text;
};

using Command = std::variant<DownloadCommand, PostCommand, ResumeCommand, ServersCommand, HelpCommand, RunsCommand,
                             WithdrawCommand, SupersedeCommand, CheckCommand>;

struct Invocation
{
    QString dataDir; ///< --data-dir, empty when not given
    Command command;
    Verbosity verbosity = Verbosity::Normal; ///< -q / -v
};

/**
 * True when @p arguments (program name first) ask for the command-line mode: the first argument
 * after the program name is a word rather than an option (a command, or a mistyped one that gets
 * its usage error), or "--help" / "-h". The window takes options only.
 */
bool isCommandLine(const QStringList &arguments);

/**
 * Reads a command line (program name first). A usage error gives a Problem whose message is one
 * line saying what is wrong and what to do; the caller prints it and exits with ExitUsage.
 */
Result<Invocation> parseCommandLine(const QStringList &arguments);

/** Splits "Name <address>" into its name and address; a problem when either is missing or unusable. */
Result<std::pair<QString, QString>> parseSender(const QString &text);

} // namespace Quorvane::Cli
