/*
 * Turns the program's arguments into an Invocation (one command value plus an optional data
 * folder) or into a Problem that carries a translated usage message. One fixed table of commands
 * drives three things: the overview help, the lookup of the first argument and the help for each
 * command. addCommandOptions registers each command's options on a QCommandLineParser, and both
 * parsing and commandHelpText use it, so the options accepted and the options listed are the same
 * set. After Qt has parsed the arguments, a read function for the command checks the values and
 * returns at the first problem it finds.
 */
#include "cli/CommandLine.h"

#include "posting/Crosspost.h"
#include "posting/MessageId.h"
#include "program/Preferences.h"

#include <QCommandLineParser>
#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Cli {

namespace {

// One row of the command table: the name typed as the first argument, the argument synopsis shown
// after it in help, and the description before translation.
struct CommandInfo
{
    QString name;
    QString synopsis;
    const char *description; // translated where it is shown
};

// The list is built once, on the first call. findCommand returns pointers into it, and they stay
// valid because the static list is never changed. The order of this list is the order of the
// overview.
const QList<CommandInfo> &commands()
{
    // QT_TRANSLATE_NOOP only marks the descriptions for the translation tools and keeps the source
    // text; description() translates them each time they are shown, so the current translator
    // applies.
    static const QList<CommandInfo> list{
        {u"download"_s, u"--server NAME [options]"_s,
         QT_TRANSLATE_NOOP("CommandLine", "Downloads the server's group list into its cache file NAME.dat.")},
        {u"post"_s, u"--server NAME --groups FILE|- --from \"Name <address>\" --subject TEXT --body FILE|- [options]"_s,
         QT_TRANSLATE_NOOP("CommandLine",
                           "Posts one article to every group of a list, one group (or batch) per\n"
                           "            interval; a line per verdict, every verdict in the report log.txt.")},
        {u"resume"_s, u"[--server NAME]"_s,
         QT_TRANSLATE_NOOP("CommandLine", "Finishes a posting run that was interrupted.")},
        {u"servers"_s, QString(),
         QT_TRANSLATE_NOOP("CommandLine", "Lists the stored servers and whether each has an account.")},
        {u"runs"_s, u"[--delete RUN|last]"_s,
         QT_TRANSLATE_NOOP("CommandLine",
                           "Lists the finished runs, newest first, with the id the next commands take.")},
        {u"withdraw"_s, u"RUN|last [--yes]"_s,
         QT_TRANSLATE_NOOP("CommandLine", "Sends a cancel for every article of a run the server took.")},
        {u"supersede"_s, u"RUN|last --body FILE|- [--subject TEXT] [options]"_s,
         QT_TRANSLATE_NOOP("CommandLine", "Replaces every article of a run with a corrected one (Supersedes).")},
        {u"check"_s, u"RUN|last [--server NAME] [--port N]"_s,
         QT_TRANSLATE_NOOP("CommandLine", "Asks a server whether each article of a run is there.")},
        {u"help"_s, u"[COMMAND]"_s,
         QT_TRANSLATE_NOOP("CommandLine", "Shows this text, or the options of one command.")},
    };
    return list;
}

QString description(const CommandInfo &info)
{
    // Looks the text up in the "CommandLine" context, which is the context the NOOP marks used, so
    // the marked strings are found.
    return QCoreApplication::translate("CommandLine", info.description);
}

// A linear, case-sensitive match on the exact name. Anything else, such as "Post" or "--help",
// gives nullptr.
const CommandInfo *findCommand(const QString &name)
{
    for (const CommandInfo &info : commands()) {
        if (info.name == name)
            return &info;
    }
    return nullptr;
}

QString overviewText()
{
    QString text = QCoreApplication::translate("CommandLine",
                                               "Usage: quorvane [--data-dir DIR]               start the window\n"
                                               "       quorvane COMMAND [options]             work without a window\n"
                                               "\nCommands:\n");
    for (const CommandInfo &info : commands())
        text += u"  "_s + info.name.leftJustified(10) + description(info) + u'\n';
    text += QCoreApplication::translate(
        "CommandLine", "\nRun \"quorvane COMMAND --help\" for the options of a command.\n"
                       "Exit status: 0 all done, 1 some articles refused, 2 usage error, 3 connection, certificate or\n"
                       "logon failure or connection lost, 4 interrupted (after 3 or 4, \"quorvane resume\" finishes\n"
                       "the run).\n");
    return text;
}

QCommandLineOption option(const QString &name, const QString &description, const QString &valueName = {})
{
    // QCommandLineOption takes an option to expect a value when it is given a value name, so an
    // empty name selects the constructor for a plain flag.
    return valueName.isEmpty() ? QCommandLineOption(name, description)
                               : QCommandLineOption(name, description, valueName);
}

/** The options every command takes. */
void addCommonOptions(QCommandLineParser &parser)
{
    parser.addOption(option(
        u"data-dir"_s,
        QCoreApplication::translate("CommandLine", "The folder of server.txt, the caches and the report."), u"DIR"_s));
    parser.addOption(
        option(u"help"_s, QCoreApplication::translate("CommandLine", "Shows the options of this command.")));
}

// With required false, only --server is added, as a filter (resume adds its own --port). With
// true, the port, security, fingerprint and compression options follow.
void addServerOptions(QCommandLineParser &parser, bool required)
{
    parser.addOption(option(
        u"server"_s,
        required ? QCoreApplication::translate("CommandLine", "The stored server to use (see \"quorvane servers\").")
                 : QCoreApplication::translate("CommandLine", "Only a run to this server."),
        u"NAME"_s));
    if (!required)
        return;
    parser.addOption(option(
        u"port"_s, QCoreApplication::translate("CommandLine", "The port (default: 119, or 563 with TLS)."), u"N"_s));
    parser.addOption(option(
        u"security"_s,
        QCoreApplication::translate("CommandLine", "none, tls or starttls (default: the stored choice)."), u"KIND"_s));
    parser.addOption(
        option(u"trust-fingerprint"_s,
               QCoreApplication::translate(
                   "CommandLine", "Trust the server's certificate with this SHA-256 fingerprint and remember it."),
               u"SHA256"_s));
    // --compress and --no-compress form a pair: readSwitch turns them into true, false or unset.
    parser.addOption(option(
        u"compress"_s,
        QCoreApplication::translate("CommandLine", "Compress the connection when the server offers it (default: the "
                                                   "preference).")));
    parser.addOption(
        option(u"no-compress"_s, QCoreApplication::translate("CommandLine", "Never compress the connection.")));
}

void addMessageIdOption(QCommandLineParser &parser)
{
    parser.addOption(option(
        u"message-id-domain"_s,
        QCoreApplication::translate("CommandLine",
                                    "Message-IDs at this domain when the sender's is a reserved name (default: the "
                                    "preference, else this machine's name)."),
        u"DOMAIN"_s));
}

// Each command registers only its own options, so an option that belongs to another command fails
// Qt's parse as unknown. A command without a branch here, such as servers, gets only --data-dir
// and --help.
void addCommandOptions(const QString &command, QCommandLineParser &parser)
{
    addCommonOptions(parser);
    if (command == u"download") {
        addServerOptions(parser, true);
        parser.addOption(option(u"format"_s,
                                QCoreApplication::translate(
                                    "CommandLine", "all, moderated or exclude-moderated (default: the preference)."),
                                u"FORMAT"_s));
        parser.addOption(option(
            u"descriptions"_s,
            QCoreApplication::translate("CommandLine", "Download the group descriptions into NAME.dsc too (default: "
                                                       "the preference).")));
        parser.addOption(option(u"no-descriptions"_s,
                                QCoreApplication::translate("CommandLine", "Do not download the group descriptions.")));
    } else if (command == u"post") {
        addServerOptions(parser, true);
        parser.addOption(
            option(u"groups"_s,
                   QCoreApplication::translate("CommandLine",
                                               "A saved group list or a cache file NAME.dat; - reads standard input."),
                   u"FILE"_s));
        parser.addOption(option(
            u"from"_s, QCoreApplication::translate("CommandLine", "The sender, as \"Name <address>\"."), u"SENDER"_s));
        parser.addOption(option(u"subject"_s, QCoreApplication::translate("CommandLine", "The subject."), u"TEXT"_s));
        parser.addOption(option(u"body"_s,
                                QCoreApplication::translate("CommandLine", "The message text; - reads standard input."),
                                u"FILE"_s));
        parser.addOption(option(u"interval"_s,
                                QCoreApplication::translate(
                                    "CommandLine", "Seconds between two articles, 3 to 60 (default: the window's)."),
                                u"SECONDS"_s));
        parser.addOption(option(
            u"followup-to"_s,
            QCoreApplication::translate("CommandLine", "Groups for the Followup-To header, separated by commas."),
            u"GROUPS"_s));
        parser.addOption(
            option(u"crosspost"_s,
                   QCoreApplication::translate("CommandLine",
                                               "One article to N groups at once (1 to 20) instead of one per group."),
                   u"N"_s));
        parser.addOption(option(
            u"dry-run"_s,
            QCoreApplication::translate("CommandLine", "Print the article(s) and the spam score; send nothing.")));
        // The limit is filled in after translation, so translated texts have to keep the %1.
        parser.addOption(option(
            u"yes"_s, QCoreApplication::translate("CommandLine", "Post even when the run's spam score is over %1.")
                          .arg(SpamScoreLimit)));
        addMessageIdOption(parser);
        parser.addOption(
            option(u"no-cancel-lock"_s,
                   QCoreApplication::translate("CommandLine", "Post without a Cancel-Lock (the run cannot be withdrawn "
                                                              "on servers that check one).")));
    } else if (command == u"runs") {
        parser.addOption(
            option(u"delete"_s,
                   QCoreApplication::translate("CommandLine", "Remove the run RUN (an id, or last) from the history."),
                   u"RUN"_s));
    } else if (command == u"withdraw") {
        parser.addOption(
            option(u"yes"_s, QCoreApplication::translate("CommandLine", "Withdraw without asking first.")));
    } else if (command == u"supersede") {
        parser.addOption(
            option(u"body"_s,
                   QCoreApplication::translate("CommandLine", "The corrected message text; - reads standard input."),
                   u"FILE"_s));
        parser.addOption(option(
            u"subject"_s, QCoreApplication::translate("CommandLine", "The subject (default: the run's)."), u"TEXT"_s));
        parser.addOption(option(
            u"from"_s, QCoreApplication::translate("CommandLine", "The sender (default: the run's)."), u"SENDER"_s));
        parser.addOption(option(
            u"followup-to"_s,
            QCoreApplication::translate("CommandLine", "Groups for the Followup-To header (default: the run's)."),
            u"GROUPS"_s));
        parser.addOption(option(
            u"interval"_s,
            QCoreApplication::translate("CommandLine", "Seconds between two articles, 3 to 60 (default: the run's)."),
            u"SECONDS"_s));
        parser.addOption(option(u"no-cancel-lock"_s,
                                QCoreApplication::translate("CommandLine", "The new articles carry no Cancel-Lock.")));
        parser.addOption(option(u"yes"_s, QCoreApplication::translate("CommandLine", "Correct without asking first.")));
    } else if (command == u"check") {
        // check adds its own --server and --port here instead of calling addServerOptions, so it
        // takes no security, fingerprint or compression options.
        parser.addOption(option(
            u"server"_s, QCoreApplication::translate("CommandLine", "Ask this stored server instead of the run's."),
            u"NAME"_s));
        parser.addOption(
            option(u"port"_s, QCoreApplication::translate("CommandLine", "The port (default: the server's)."), u"N"_s));
    } else if (command == u"resume") {
        addServerOptions(parser, false);
        parser.addOption(option(
            u"port"_s, QCoreApplication::translate("CommandLine", "The port the run went to (default: the server's)."),
            u"N"_s));
        parser.addOption(option(
            u"yes"_s, QCoreApplication::translate("CommandLine", "Go on even when the run's spam score is over %1.")
                          .arg(SpamScoreLimit)));
        addMessageIdOption(parser);
    }
}

// Called only with a name that findCommand knows, so info is set. A throwaway parser with the
// command's options is built just to borrow Qt's formatted option list.
QString commandHelpText(const QString &command)
{
    const CommandInfo *info = findCommand(command);
    QCommandLineParser parser;
    addCommandOptions(command, parser);
    QString options = parser.helpText();
    // Qt's text starts with its own usage line; ours names the command.
    // Qt's heading as Qt itself says it, in the language of its own translation.
    const qsizetype at = options.indexOf(QCoreApplication::translate("QCommandLineParser", "Options:"));
    // When the heading is not found, Qt's whole text is kept, its own usage line included.
    if (at >= 0)
        options = options.mid(at);
    QString text = QCoreApplication::translate("CommandLine", "Usage: quorvane %1").arg(command);
    if (!info->synopsis.isEmpty())
        text += u' ' + info->synopsis;
    // simplified() folds the line break and indentation inside the post description into single
    // spaces. They suit the overview's column, not this layout.
    return text + u"\n\n"_s + description(*info).simplified() + u"\n\n"_s + options;
}

bool isHelpOption(const QString &argument)
{
    return argument == u"--help" || argument == u"-h";
}

Problem usage(const QString &message)
{
    // A parse failure is reported only as a Problem that holds the translated message. Callers
    // pass it on unchanged.
    return Problem{message};
}

Problem unexpectedArgument(const QString &argument, const QString &command)
{
    return usage(QCoreApplication::translate("CommandLine", "Unexpected argument \"%1\" (quorvane %2 --help lists the "
                                                            "options).")
                     .arg(argument, command));
}

/** The value of --NAME with blanks around it trimmed. */
QString trimmedValue(const QCommandLineParser &parser, const QString &name)
{
    return parser.value(name).trimmed();
}

/** --message-id-domain: empty when not given; a problem when it is not a domain every server takes. */
Result<QString> readMessageIdDomain(const QCommandLineParser &parser)
{
    // An absent option gives an empty domain, not a problem. An option given with a blank value is
    // a problem.
    if (!parser.isSet(u"message-id-domain"_s))
        return QString();
    const QString domain = trimmedValue(parser, u"message-id-domain"_s);
    if (domain.isEmpty())
        return usage(QCoreApplication::translate("CommandLine",
                                                 "--message-id-domain needs a domain, for example your provider's."));
    if (const QString problem = MessageId::domainProblem(domain); !problem.isEmpty())
        return usage(QCoreApplication::translate("CommandLine", "--message-id-domain %1: %2").arg(domain, problem));
    // The domain is lower-cased after the check, so "Example.ORG" is stored as "example.org".
    return domain.toLower();
}

/** --NAME (true), --no-NAME (false), neither (nothing); both are a usage error. */
Result<std::optional<bool>> readSwitch(const QCommandLineParser &parser, const QString &name)
{
    const bool on = parser.isSet(name);
    const bool off = parser.isSet(u"no-"_s + name);
    // For example, --compress gives true, --no-compress gives false, and neither gives an empty
    // optional, which leaves the choice to the caller.
    if (on && off)
        return usage(QCoreApplication::translate("CommandLine", "--%1 and --no-%1 cannot both be given.").arg(name));
    if (!on && !off)
        return std::optional<bool>();
    return std::optional<bool>(on);
}

Result<ServerChoice> readServerChoice(const QCommandLineParser &parser)
{
    ServerChoice choice;
    // The name is kept as typed. Only a missing or blank name is rejected, and trimming is used
    // just for that test.
    choice.name = parser.value(u"server"_s);
    if (choice.name.trimmed().isEmpty())
        return usage(QCoreApplication::translate(
            "CommandLine",
            "--server NAME is missing: name one of the stored servers (\"quorvane servers\" lists them)."));
    if (parser.isSet(u"port"_s)) {
        // parsePort's result is tested for being set: text it cannot read, or a port out of range,
        // leaves it empty and gives the error.
        choice.port = parsePort(parser.value(u"port"_s));
        if (!choice.port)
            return usage(QCoreApplication::translate("CommandLine", "--port must be a whole number from 1 to 65535."));
    }
    if (parser.isSet(u"security"_s)) {
        choice.security = parseSecurity(trimmedValue(parser, u"security"_s), Qt::CaseInsensitive);
        if (!choice.security)
            return usage(QCoreApplication::translate("CommandLine", "--security must be none, tls or starttls."));
    }
    if (parser.isSet(u"trust-fingerprint"_s)) {
        // The digit check runs on normalizedFingerprint's result. That result must be exactly 64
        // characters, each of them 0–9 or a–f, so the test does not depend on how the user grouped
        // the digits.
        choice.trustFingerprint = normalizedFingerprint(parser.value(u"trust-fingerprint"_s));
        static const QString hexDigits = u"0123456789abcdef"_s;
        const bool hex = std::all_of(choice.trustFingerprint.cbegin(), choice.trustFingerprint.cend(),
                                     [](QChar c) { return hexDigits.contains(c); });
        if (choice.trustFingerprint.size() != 64 || !hex)
            return usage(QCoreApplication::translate(
                "CommandLine",
                "--trust-fingerprint must be a SHA-256 fingerprint: 64 hexadecimal digits (colons allowed)."));
    }
    // A conflict between --compress and --no-compress is passed on as the same Problem. Otherwise
    // the optional is stored as it is.
    const Result<std::optional<bool>> compress = readSwitch(parser, u"compress"_s);
    if (!compress)
        return compress.problem();
    choice.compress = *compress;
    return choice;
}

Result<int> readBoundedNumber(const QCommandLineParser &parser, const QString &name, int low, int high,
                              const QString &what)
{
    bool ok = false;
    // The value is trimmed before toInt, so " 5 " reads as 5. Text that is not an integer, or a
    // number below low or above high, gives one message that names both bounds and what the number
    // is for.
    const int value = trimmedValue(parser, name).toInt(&ok);
    if (!ok || value < low || value > high)
        return usage(QCoreApplication::translate("CommandLine", "--%1 must be %2: a whole number from %3 to %4.")
                         .arg(name, what, QString::number(low), QString::number(high)));
    return value;
}

Result<Command> readDownload(const QCommandLineParser &parser)
{
    DownloadCommand download;
    auto server = readServerChoice(parser);
    if (!server)
        return server.problem();
    download.server = *server;
    if (parser.isSet(u"format"_s)) {
        // The format is lower-cased first, so "ALL" is accepted and stored as "all".
        download.format = trimmedValue(parser, u"format"_s).toLower();
        if (download.format != u"all" && download.format != u"moderated" && download.format != u"exclude-moderated")
            return usage(
                QCoreApplication::translate("CommandLine", "--format must be all, moderated or exclude-moderated."));
    }
    const Result<std::optional<bool>> descriptions = readSwitch(parser, u"descriptions"_s);
    if (!descriptions)
        return descriptions.problem();
    download.descriptions = *descriptions;
    return Command(download);
}

// The checks run in a fixed order: server, groups, sender, subject, body, standard input,
// interval, crosspost and domain. Only the first failure is reported.
Result<Command> readPost(const QCommandLineParser &parser)
{
    PostCommand post;
    auto server = readServerChoice(parser);
    if (!server)
        return server.problem();
    post.server = *server;

    // The file name is not trimmed; "-" stands for standard input.
    post.groupsFile = parser.value(u"groups"_s);
    if (post.groupsFile.isEmpty())
        return usage(QCoreApplication::translate(
            "CommandLine", "--groups FILE is missing: a saved group list or a cache file (- reads standard input)."));
    auto sender = parseSender(parser.value(u"from"_s));
    if (!sender)
        return sender.problem();
    post.senderName = sender->first;
    post.senderAddress = sender->second;
    post.subject = parser.value(u"subject"_s);
    if (post.subject.trimmed().isEmpty())
        return usage(QCoreApplication::translate("CommandLine",
                                                 "--subject TEXT is missing or empty: every article needs a subject."));
    post.bodyFile = parser.value(u"body"_s);
    if (post.bodyFile.isEmpty())
        return usage(QCoreApplication::translate(
            "CommandLine", "--body FILE is missing: the file with the message text (- reads standard input)."));
    // Standard input can be read only once, so at most one of the two may be "-".
    if (post.bodyFile == u"-" && post.groupsFile == u"-")
        return usage(QCoreApplication::translate(
            "CommandLine", "--groups and --body cannot both read standard input: give one of them as a file."));
    if (parser.isSet(u"interval"_s)) {
        auto interval =
            readBoundedNumber(parser, u"interval"_s, Preferences::MinimumInterval, Preferences::MaximumInterval,
                              QCoreApplication::translate("CommandLine", "the seconds between two articles"));
        if (!interval)
            return interval.problem();
        post.intervalSeconds = *interval;
    }
    // The value of an absent option is empty, so followupTo stays empty when --followup-to is not
    // given.
    post.followupTo = trimmedValue(parser, u"followup-to"_s);
    if (parser.isSet(u"crosspost"_s)) {
        auto size = readBoundedNumber(parser, u"crosspost"_s, MinGroupsPerArticle, MaxGroupsPerArticle,
                                      QCoreApplication::translate("CommandLine", "the number of groups per article"));
        if (!size)
            return size.problem();
        post.groupsPerArticle = *size;
    }
    post.dryRun = parser.isSet(u"dry-run"_s);
    post.yes = parser.isSet(u"yes"_s);
    // A Cancel-Lock is on unless --no-cancel-lock is given.
    post.cancelLock = !parser.isSet(u"no-cancel-lock"_s);
    const Result<QString> domain = readMessageIdDomain(parser);
    if (!domain)
        return domain.problem();
    post.messageIdDomain = *domain;
    return Command(post);
}

Result<Command> readResume(const QCommandLineParser &parser)
{
    const Result<QString> domain = readMessageIdDomain(parser);
    if (!domain)
        return domain.problem();
    // --server is optional for resume and is taken as given: it is empty when absent.
    // readServerChoice, by contrast, rejects a blank name.
    ResumeCommand resume{parser.value(u"server"_s), *domain};
    resume.yes = parser.isSet(u"yes"_s);
    if (parser.isSet(u"port"_s)) {
        resume.port = parsePort(parser.value(u"port"_s));
        if (!resume.port)
            return usage(QCoreApplication::translate("CommandLine", "--port must be a whole number from 1 to 65535."));
    }
    return Command(resume);
}

/** The one RUN argument of a command that takes a run of the history. */
Result<QString> readRun(const QCommandLineParser &parser, const QString &command)
{
    // Only withdraw, supersede and check reach this, because parseCommandLine rejects positional
    // arguments for the other commands. Exactly one is allowed, and a second one is named in the
    // error.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usage(QCoreApplication::translate(
            "CommandLine", "RUN is missing: give the id of a run (\"quorvane runs\" lists them) or last."));
    if (positional.size() > 1)
        return unexpectedArgument(positional.at(1), command);
    // The id is trimmed but not checked here; "last" passes through as text.
    return positional.constFirst().trimmed();
}

// Reached only for withdraw, supersede and check, so anything that gets past the first two
// branches is supersede.
Result<Command> readTakeBackCommand(const QCommandLineParser &parser, const QString &command)
{
    const Result<QString> run = readRun(parser, command);
    if (!run)
        return run.problem();
    if (command == u"withdraw")
        return Command(WithdrawCommand{*run, parser.isSet(u"yes"_s)});
    if (command == u"check") {
        // The server starts out unset. Its name stays empty unless --server is given, and the port
        // stays unset unless --port is given.
        CheckCommand check{*run, {}};
        check.server.name = trimmedValue(parser, u"server"_s);
        if (parser.isSet(u"port"_s)) {
            check.server.port = parsePort(parser.value(u"port"_s));
            if (!check.server.port)
                return usage(
                    QCoreApplication::translate("CommandLine", "--port must be a whole number from 1 to 65535."));
        }
        return Command(check);
    }
    SupersedeCommand supersede;
    supersede.run = *run;
    supersede.bodyFile = parser.value(u"body"_s);
    if (supersede.bodyFile.isEmpty())
        return usage(QCoreApplication::translate(
            "CommandLine", "--body FILE is missing: the file with the corrected text (- reads standard input)."));
    // When --subject is not given, the optional subject stays unset. When it is given but blank,
    // that is a problem.
    if (parser.isSet(u"subject"_s)) {
        supersede.subject = parser.value(u"subject"_s);
        if (supersede.subject->trimmed().isEmpty())
            return usage(
                QCoreApplication::translate("CommandLine", "--subject TEXT is empty: every article needs a subject."));
    }
    if (parser.isSet(u"from"_s)) {
        auto sender = parseSender(parser.value(u"from"_s));
        if (!sender)
            return sender.problem();
        supersede.sender = *sender;
    }
    if (parser.isSet(u"followup-to"_s))
        supersede.followupTo = trimmedValue(parser, u"followup-to"_s);
    if (parser.isSet(u"interval"_s)) {
        auto interval =
            readBoundedNumber(parser, u"interval"_s, Preferences::MinimumInterval, Preferences::MaximumInterval,
                              QCoreApplication::translate("CommandLine", "the seconds between two articles"));
        if (!interval)
            return interval.problem();
        supersede.intervalSeconds = *interval;
    }
    // As with post, a Cancel-Lock is on unless --no-cancel-lock is given.
    supersede.cancelLock = !parser.isSet(u"no-cancel-lock"_s);
    supersede.yes = parser.isSet(u"yes"_s);
    return Command(supersede);
}

} // namespace

bool isCommandLine(const QStringList &arguments)
{
    // For example, {"quorvane", "post", …}, {"quorvane", "-h"} and {"quorvane", "foo"} are command
    // lines. {"quorvane", "--data-dir", "x"} and {"quorvane"} alone are not. An unknown word such
    // as "foo" is reported later by parseCommandLine.
    if (arguments.size() < 2)
        return false;
    const QString &first = arguments.at(1);
    return !first.startsWith(u'-') || isHelpOption(first);
}

Result<std::pair<QString, QString>> parseSender(const QString &text)
{
    const QString example =
        QCoreApplication::translate("CommandLine", " (for example --from \"Jane Doe <jane@example.org>\").");
    // The last '<' and the last '>' are used. Any text after '>' other than blanks is rejected, as
    // is a '>' that comes before '<'.
    const qsizetype open = text.lastIndexOf(u'<');
    const qsizetype close = text.lastIndexOf(u'>');
    if (open < 0 || close < open || !text.mid(close + 1).trimmed().isEmpty())
        return usage(
            QCoreApplication::translate("CommandLine", "--from needs a name and an address in angle brackets") +
            example);
    const QString name = text.left(open).trimmed();
    const QString address = text.mid(open + 1, close - open - 1).trimmed();
    if (name.isEmpty())
        return usage(QCoreApplication::translate("CommandLine", "--from needs a name before the address") + example);
    const qsizetype at = address.lastIndexOf(u'@');
    const bool unusable = std::any_of(address.cbegin(), address.cend(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control || c == u'<' || c == u'>';
    });
    // at <= 0 covers a missing '@' and an empty local part, and the second test catches an empty
    // domain. Because the last '@' is used, "a@b@c" passes, with "a@b" taken as the local part.
    if (at <= 0 || at == address.size() - 1 || unusable)
        return usage(QCoreApplication::translate("CommandLine", "--from needs a valid address (local part @ domain)") +
                     example);
    return std::pair{name, address};
}

Result<Invocation> parseCommandLine(const QStringList &arguments)
{
    Invocation invocation;
    // Help options are handled before the unknown-command error. arguments.value(1) gives an empty
    // name when there is no second argument.
    if (arguments.size() < 2 || !findCommand(arguments.at(1))) {
        if (arguments.size() > 1 && isHelpOption(arguments.at(1))) {
            invocation.command = HelpCommand{overviewText()};
            return invocation;
        }
        return usage(QCoreApplication::translate("CommandLine", "Unknown command \"%1\": use download, post, resume, "
                                                                "servers, runs, withdraw, supersede or check "
                                                                "(quorvane --help lists them).")
                         .arg(arguments.value(1)));
    }
    const QString command = arguments.at(1);
    if (command == u"help") {
        const QString about = arguments.value(2);
        // With no topic, an unknown topic or "help" itself as the topic, the overview is shown
        // instead of an error.
        if (about.isEmpty() || !findCommand(about) || about == u"help")
            invocation.command = HelpCommand{overviewText()};
        else
            invocation.command = HelpCommand{commandHelpText(about)};
        return invocation;
    }

    QCommandLineParser parser;
    // Options written with a single dash are read as whole long names, so "-yes" means the same as
    // "--yes".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    addCommandOptions(command, parser);
    QStringList rest = arguments.mid(2);
    // Qt's parse skips the first element as the program name, so one is put in front of the
    // arguments that follow the command.
    rest.prepend(u"quorvane"_s);
    if (!parser.parse(rest))
        return usage(QCoreApplication::translate("CommandLine", "%1 (quorvane %2 --help lists the options).")
                         .arg(parser.errorText(), command));
    // --help wins over all later checks, so the help is shown even when required options are
    // missing.
    if (parser.isSet(u"help"_s)) {
        invocation.command = HelpCommand{commandHelpText(command)};
        return invocation;
    }
    const bool takesRun = command == u"withdraw" || command == u"supersede" || command == u"check";
    // Every command except the three that take a run rejects its first leftover argument.
    if (!takesRun && !parser.positionalArguments().isEmpty())
        return unexpectedArgument(parser.positionalArguments().constFirst(), command);
    invocation.dataDir = parser.value(u"data-dir"_s);

    // Only "servers" keeps this initial value: every other name in the table either has a branch
    // below or was handled as help.
    Result<Command> parsed = Command(ServersCommand{});
    if (command == u"download")
        parsed = readDownload(parser);
    else if (command == u"post")
        parsed = readPost(parser);
    else if (command == u"resume")
        parsed = readResume(parser);
    else if (command == u"runs")
        parsed = Command(RunsCommand{trimmedValue(parser, u"delete"_s)});
    else if (takesRun)
        parsed = readTakeBackCommand(parser, command);
    // Any read function's Problem is passed on unchanged, and the data folder set above is then
    // dropped along with the invocation.
    if (!parsed)
        return parsed.problem();
    invocation.command = *parsed;
    return invocation;
}

} // namespace Quorvane::Cli
