#pragma once

#include "app/Result.h"
#include "cli/Console.h"
#include "nntp/ConnectionSettings.h"
#include "posting/PostInputs.h"

#include <QDateTime>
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

/**
 * The article's further header fields and signature as the command line gives them; what is not
 * given stays as it was (none for "post", the run's for "supersede").
 */
struct HeaderOptions
{
    std::optional<QString> signature;    ///< --signature TEXT
    QString signatureFile;               ///< --signature-file FILE ("-" is standard input); empty: none
    std::optional<QString> organization; ///< --organization TEXT
    std::optional<QString> replyTo;      ///< --reply-to ADDRESS
    std::optional<QDateTime> expires;    ///< --expires DATE
    QList<HeaderField> extra;            ///< every --header "Name: value", in order; given: they replace the run's
    bool noArchive = false;              ///< --no-archive

    /** @p headers with the options given put in (the signature file's text read by the caller). */
    ArticleHeaders appliedTo(ArticleHeaders headers) const;
};

/**
 * The time of --expires: an ISO 8601 date ("2027-01-31": 00:00 of that day) or date and time
 * ("2027-01-31T18:00", seconds and a UTC offset or "Z" allowed); without an offset it is local
 * time. A problem when it is not such a text, or when it is not in the future of @p now.
 */
Result<QDateTime> parseExpires(const QString &text, const QDateTime &now);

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
    HeaderOptions headers{};
    /** --posting NAME: the saved posting that gives every field the options leave out. */
    QString posting{};
    /** --save-as NAME: the options given (with the saved posting's fields) are stored under NAME. */
    QString saveAs{};
    /** --replace-previous / --no-replace-previous; nothing: the saved posting decides. */
    std::optional<bool> replacePrevious{};
};

/** "quorvane postings": the saved postings, one name a line; with --delete, removes one. */
struct PostingsCommand
{
    QString remove; ///< the posting to remove; empty: list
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
    HeaderOptions headers{};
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

/** --help, "help" or --version: the text to print; nothing else is done. */
struct HelpCommand
{
    QString text;
};

using Command = std::variant<DownloadCommand, PostCommand, ResumeCommand, ServersCommand, HelpCommand, RunsCommand,
                             WithdrawCommand, SupersedeCommand, CheckCommand, PostingsCommand>;

struct Invocation
{
    QString dataDir; ///< --data-dir, empty when not given
    Command command;
    Verbosity verbosity = Verbosity::Normal; ///< -q / -v
};

/**
 * True when @p arguments (program name first) ask for the command-line mode: the first argument
 * after the program name is a word rather than an option (a command, or a mistyped one that gets
 * its usage error), "--help" / "-h" or "--version" / "-V". The window takes options only.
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
