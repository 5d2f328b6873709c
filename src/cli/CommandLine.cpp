#include "cli/CommandLine.h"

#include "posting/Crosspost.h"
#include "posting/MessageId.h"
#include "program/Preferences.h"

#include <QCommandLineParser>
#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Cli {

namespace {

struct CommandInfo
{
    QString name;
    QString synopsis;
    QString description;
};

const QList<CommandInfo> &commands()
{
    static const QList<CommandInfo> list{
        {u"download"_s, u"--server NAME [options]"_s,
         u"Downloads the server's group list into its cache file NAME.dat."_s},
        {u"post"_s, u"--server NAME --groups FILE|- --from \"Name <address>\" --subject TEXT --body FILE|- [options]"_s,
         u"Posts one article to every group of a list, one group (or batch) per\n"
         u"            interval; a line per verdict, every verdict in the report log.txt."_s},
        {u"resume"_s, u"[--server NAME]"_s, u"Finishes a posting run that was interrupted."_s},
        {u"servers"_s,
         u"[add HOST [--port N] [--security KIND] [--user NAME] | remove NAME | set-password NAME [--user NAME]] "
         u"[--key-file FILE]"_s,
         u"Lists the stored servers and whether each has an account; add, remove\n"
         u"            and set-password change them (a password is read from standard\n"
         u"            input, or asked for without echo; never an argument)."_s},
        {u"runs"_s, u"[--delete RUN|last]"_s,
         u"Lists the finished runs, newest first, with the id the next commands take."_s},
        {u"withdraw"_s, u"RUN|last [--yes]"_s, u"Sends a cancel for every article of a run the server took."_s},
        {u"supersede"_s, u"RUN|last --body FILE|- [--subject TEXT] [options]"_s,
         u"Replaces every article of a run with a corrected one (Supersedes)."_s},
        {u"check"_s, u"RUN|last [--server NAME] [--port N]"_s,
         u"Asks a server whether each article of a run is there."_s},
        {u"help"_s, u"[COMMAND]"_s, u"Shows this text, or the options of one command."_s},
    };
    return list;
}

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
    QString text = u"Usage: quorvane [--data-dir DIR]               start the window\n"
                   u"       quorvane COMMAND [options]             work without a window\n\nCommands:\n"_s;
    for (const CommandInfo &info : commands())
        text += u"  "_s + info.name.leftJustified(10) + info.description + u'\n';
    text += u"\nRun \"quorvane COMMAND --help\" for the options of a command.\n"
            u"Exit status: 0 all done, 1 some articles refused, 2 usage error or the data folder in use by\n"
            u"another post, resume or download, 3 connection, certificate or logon failure or connection\n"
            u"lost, 4 interrupted (after 3 or 4, \"quorvane resume\" finishes the run).\n"_s;
    return text;
}

QCommandLineOption option(const QString &name, const QString &description, const QString &valueName = {})
{
    return valueName.isEmpty() ? QCommandLineOption(name, description)
                               : QCommandLineOption(name, description, valueName);
}

/** The options every command takes. */
void addCommonOptions(QCommandLineParser &parser)
{
    parser.addOption(option(u"data-dir"_s, u"The folder of server.txt, the caches and the report."_s, u"DIR"_s));
    parser.addOption(QCommandLineOption({u"h"_s, u"help"_s}, u"Shows the options of this command."_s));
    parser.addOption(QCommandLineOption(
        {u"q"_s, u"quiet"_s}, QCoreApplication::translate(
                                  "CommandLine", "Shows only results, errors and questions: no progress, no notes.")));
    parser.addOption(QCommandLineOption(
        {u"v"_s, u"verbose"_s},
        QCoreApplication::translate("CommandLine", "Also shows each step of the connection (server, port, security, "
                                                   "greeting, logon) and where the password key came from.")));
}

void addServerOptions(QCommandLineParser &parser, bool required)
{
    parser.addOption(
        option(u"server"_s,
               required ? u"The stored server to use (see \"quorvane servers\")."_s : u"Only a run to this server."_s,
               u"NAME"_s));
    if (!required)
        return;
    parser.addOption(option(u"port"_s, u"The port (default: 119, or 563 with TLS)."_s, u"N"_s));
    parser.addOption(option(u"security"_s, u"none, tls or starttls (default: the stored choice)."_s, u"KIND"_s));
    parser.addOption(option(u"trust-fingerprint"_s,
                            u"Trust the server's certificate with this SHA-256 fingerprint and remember it."_s,
                            u"SHA256"_s));
    parser.addOption(option(u"compress"_s, u"Compress the connection when the server offers it (default: the "
                                           u"preference)."_s));
    parser.addOption(option(u"no-compress"_s, u"Never compress the connection."_s));
}

void addMessageIdOption(QCommandLineParser &parser)
{
    parser.addOption(option(u"message-id-domain"_s,
                            u"Message-IDs at this domain when the sender's is a reserved name (default: the "
                            u"preference, else this machine's name)."_s,
                            u"DOMAIN"_s));
}

void addCommandOptions(const QString &command, QCommandLineParser &parser)
{
    addCommonOptions(parser);
    if (command == u"download") {
        addServerOptions(parser, true);
        parser.addOption(
            option(u"format"_s, u"all, moderated or exclude-moderated (default: the preference)."_s, u"FORMAT"_s));
        parser.addOption(option(u"descriptions"_s, u"Download the group descriptions into NAME.dsc too (default: "
                                                   u"the preference)."_s));
        parser.addOption(option(u"no-descriptions"_s, u"Do not download the group descriptions."_s));
    } else if (command == u"post") {
        addServerOptions(parser, true);
        parser.addOption(
            option(u"groups"_s,
                   u"A saved group list or a cache file NAME.dat; - reads standard input."_s +
                       QCoreApplication::translate("CommandLine", " A relative FILE is looked for in the current "
                                                                  "folder first, then in the data folder."),
                   u"FILE"_s));
        parser.addOption(option(u"from"_s, u"The sender, as \"Name <address>\"."_s, u"SENDER"_s));
        parser.addOption(option(u"subject"_s, u"The subject."_s, u"TEXT"_s));
        parser.addOption(option(u"body"_s, u"The message text; - reads standard input."_s, u"FILE"_s));
        parser.addOption(
            option(u"interval"_s, u"Seconds between two articles, 3 to 60 (default: the window's)."_s, u"SECONDS"_s));
        parser.addOption(
            option(u"followup-to"_s, u"Groups for the Followup-To header, separated by commas."_s, u"GROUPS"_s));
        parser.addOption(
            option(u"crosspost"_s, u"One article to N groups at once (1 to 20) instead of one per group."_s, u"N"_s));
        parser.addOption(option(u"dry-run"_s, u"Print the article(s) and the spam score; send nothing."_s));
        parser.addOption(option(u"yes"_s, u"Post even when the run's spam score is over %1."_s.arg(SpamScoreLimit)));
        addMessageIdOption(parser);
        parser.addOption(option(u"no-cancel-lock"_s, u"Post without a Cancel-Lock (the run cannot be withdrawn "
                                                     u"on servers that check one)."_s));
    } else if (command == u"runs") {
        parser.addOption(option(u"delete"_s, u"Remove the run RUN (an id, or last) from the history."_s, u"RUN"_s));
    } else if (command == u"withdraw") {
        parser.addOption(option(u"yes"_s, u"Withdraw without asking first."_s));
    } else if (command == u"supersede") {
        parser.addOption(option(u"body"_s, u"The corrected message text; - reads standard input."_s, u"FILE"_s));
        parser.addOption(option(u"subject"_s, u"The subject (default: the run's)."_s, u"TEXT"_s));
        parser.addOption(option(u"from"_s, u"The sender (default: the run's)."_s, u"SENDER"_s));
        parser.addOption(
            option(u"followup-to"_s, u"Groups for the Followup-To header (default: the run's)."_s, u"GROUPS"_s));
        parser.addOption(
            option(u"interval"_s, u"Seconds between two articles, 3 to 60 (default: the run's)."_s, u"SECONDS"_s));
        parser.addOption(option(u"no-cancel-lock"_s, u"The new articles carry no Cancel-Lock."_s));
        parser.addOption(option(u"yes"_s, u"Correct without asking first."_s));
    } else if (command == u"check") {
        parser.addOption(option(u"server"_s, u"Ask this stored server instead of the run's."_s, u"NAME"_s));
        parser.addOption(option(u"port"_s, u"The port (default: the server's)."_s, u"N"_s));
    } else if (command == u"servers") {
        parser.addOption(option(
            u"port"_s, QCoreApplication::translate("CommandLine", "add: the port (default: 119, or 563 with TLS)."),
            u"N"_s));
        parser.addOption(option(
            u"security"_s, QCoreApplication::translate("CommandLine", "add: none, tls or starttls (default: none)."),
            u"KIND"_s));
        parser.addOption(
            option(u"user"_s,
                   QCoreApplication::translate("CommandLine", "add, set-password: the account name; its password is "
                                                              "read from standard input, or asked for without echo."),
                   u"NAME"_s));
        parser.addOption(option(
            u"key-file"_s,
            QCoreApplication::translate("CommandLine",
                                        "add, set-password: protect the password with the key in FILE (made, readable "
                                        "by you only, when missing) instead of the key in the desktop's keyring, so "
                                        "that it can be read where no keyring is reachable (cron, timers)."),
            u"FILE"_s));
    } else if (command == u"resume") {
        addServerOptions(parser, false);
        parser.addOption(option(u"port"_s, u"The port the run went to (default: the server's)."_s, u"N"_s));
        parser.addOption(option(u"yes"_s, u"Go on even when the run's spam score is over %1."_s.arg(SpamScoreLimit)));
        addMessageIdOption(parser);
    }
}

QString commandHelpText(const QString &command)
{
    const CommandInfo *info = findCommand(command);
    QCommandLineParser parser;
    addCommandOptions(command, parser);
    QString options = parser.helpText();
    // Qt's text starts with its own usage line; ours names the command.
    const qsizetype at = options.indexOf(u"Options:"_s);
    if (at >= 0)
        options = options.mid(at);
    QString text = u"Usage: quorvane "_s + command;
    if (!info->synopsis.isEmpty())
        text += u' ' + info->synopsis;
    return text + u"\n\n"_s + info->description.simplified() + u"\n\n"_s + options;
}

bool isHelpOption(const QString &argument)
{
    return argument == u"--help" || argument == u"-h";
}

Problem usage(const QString &message)
{
    return Problem{message};
}

/** The value of --NAME with blanks around it trimmed. */
QString trimmedValue(const QCommandLineParser &parser, const QString &name)
{
    return parser.value(name).trimmed();
}

/** --message-id-domain: empty when not given; a problem when it is not a domain every server takes. */
Result<QString> readMessageIdDomain(const QCommandLineParser &parser)
{
    if (!parser.isSet(u"message-id-domain"_s))
        return QString();
    const QString domain = trimmedValue(parser, u"message-id-domain"_s);
    if (domain.isEmpty())
        return usage(u"--message-id-domain needs a domain, for example your provider's."_s);
    if (const QString problem = MessageId::domainProblem(domain); !problem.isEmpty())
        return usage(u"--message-id-domain "_s + domain + u": "_s + problem);
    return domain.toLower();
}

/** --NAME (true), --no-NAME (false), neither (nothing); both are a usage error. */
Result<std::optional<bool>> readSwitch(const QCommandLineParser &parser, const QString &name)
{
    const bool on = parser.isSet(name);
    const bool off = parser.isSet(u"no-"_s + name);
    if (on && off)
        return usage(u"--%1 and --no-%1 cannot both be given."_s.arg(name));
    if (!on && !off)
        return std::optional<bool>();
    return std::optional<bool>(on);
}

Result<ServerChoice> readServerChoice(const QCommandLineParser &parser)
{
    ServerChoice choice;
    choice.name = parser.value(u"server"_s);
    if (choice.name.trimmed().isEmpty())
        return usage(u"--server NAME is missing: name one of the stored servers (\"quorvane servers\" lists them)."_s);
    if (parser.isSet(u"port"_s)) {
        choice.port = parsePort(parser.value(u"port"_s));
        if (!choice.port)
            return usage(u"--port must be a whole number from 1 to 65535."_s);
    }
    if (parser.isSet(u"security"_s)) {
        choice.security = parseSecurity(trimmedValue(parser, u"security"_s), Qt::CaseInsensitive);
        if (!choice.security)
            return usage(u"--security must be none, tls or starttls."_s);
    }
    if (parser.isSet(u"trust-fingerprint"_s)) {
        choice.trustFingerprint = normalizedFingerprint(parser.value(u"trust-fingerprint"_s));
        static const QString hexDigits = u"0123456789abcdef"_s;
        const bool hex = std::all_of(choice.trustFingerprint.cbegin(), choice.trustFingerprint.cend(),
                                     [](QChar c) { return hexDigits.contains(c); });
        if (choice.trustFingerprint.size() != 64 || !hex)
            return usage(
                u"--trust-fingerprint must be a SHA-256 fingerprint: 64 hexadecimal digits (colons allowed)."_s);
    }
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
    const int value = trimmedValue(parser, name).toInt(&ok);
    if (!ok || value < low || value > high)
        return usage(u"--"_s + name + u" must be "_s + what + u": a whole number from "_s + QString::number(low) +
                     u" to "_s + QString::number(high) + u'.');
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
        download.format = trimmedValue(parser, u"format"_s).toLower();
        if (download.format != u"all" && download.format != u"moderated" && download.format != u"exclude-moderated")
            return usage(u"--format must be all, moderated or exclude-moderated."_s);
    }
    const Result<std::optional<bool>> descriptions = readSwitch(parser, u"descriptions"_s);
    if (!descriptions)
        return descriptions.problem();
    download.descriptions = *descriptions;
    return Command(download);
}

Result<Command> readPost(const QCommandLineParser &parser)
{
    PostCommand post;
    auto server = readServerChoice(parser);
    if (!server)
        return server.problem();
    post.server = *server;

    post.groupsFile = parser.value(u"groups"_s);
    if (post.groupsFile.isEmpty())
        return usage(u"--groups FILE is missing: a saved group list or a cache file (- reads standard input)."_s);
    auto sender = parseSender(parser.value(u"from"_s));
    if (!sender)
        return sender.problem();
    post.senderName = sender->first;
    post.senderAddress = sender->second;
    post.subject = parser.value(u"subject"_s);
    if (post.subject.trimmed().isEmpty())
        return usage(u"--subject TEXT is missing or empty: every article needs a subject."_s);
    post.bodyFile = parser.value(u"body"_s);
    if (post.bodyFile.isEmpty())
        return usage(u"--body FILE is missing: the file with the message text (- reads standard input)."_s);
    if (post.bodyFile == u"-" && post.groupsFile == u"-")
        return usage(u"--groups and --body cannot both read standard input: give one of them as a file."_s);
    if (parser.isSet(u"interval"_s)) {
        auto interval = readBoundedNumber(parser, u"interval"_s, Preferences::MinimumInterval,
                                          Preferences::MaximumInterval, u"the seconds between two articles"_s);
        if (!interval)
            return interval.problem();
        post.intervalSeconds = *interval;
    }
    post.followupTo = trimmedValue(parser, u"followup-to"_s);
    if (parser.isSet(u"crosspost"_s)) {
        auto size = readBoundedNumber(parser, u"crosspost"_s, MinGroupsPerArticle, MaxGroupsPerArticle,
                                      u"the number of groups per article"_s);
        if (!size)
            return size.problem();
        post.groupsPerArticle = *size;
    }
    post.dryRun = parser.isSet(u"dry-run"_s);
    post.yes = parser.isSet(u"yes"_s);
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
    ResumeCommand resume{parser.value(u"server"_s), *domain};
    resume.yes = parser.isSet(u"yes"_s);
    if (parser.isSet(u"port"_s)) {
        resume.port = parsePort(parser.value(u"port"_s));
        if (!resume.port)
            return usage(u"--port must be a whole number from 1 to 65535."_s);
    }
    return Command(resume);
}

/** The one RUN argument of a command that takes a run of the history. */
Result<QString> readRun(const QCommandLineParser &parser, const QString &command)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usage(u"RUN is missing: give the id of a run (\"quorvane runs\" lists them) or last."_s);
    if (positional.size() > 1)
        return usage(u"Unexpected argument \""_s + positional.at(1) + u"\" (quorvane "_s + command +
                     u" --help lists the options)."_s);
    return positional.constFirst().trimmed();
}

Result<Command> readTakeBackCommand(const QCommandLineParser &parser, const QString &command)
{
    const Result<QString> run = readRun(parser, command);
    if (!run)
        return run.problem();
    if (command == u"withdraw")
        return Command(WithdrawCommand{*run, parser.isSet(u"yes"_s)});
    if (command == u"check") {
        CheckCommand check{*run, {}};
        check.server.name = trimmedValue(parser, u"server"_s);
        if (parser.isSet(u"port"_s)) {
            check.server.port = parsePort(parser.value(u"port"_s));
            if (!check.server.port)
                return usage(u"--port must be a whole number from 1 to 65535."_s);
        }
        return Command(check);
    }
    SupersedeCommand supersede;
    supersede.run = *run;
    supersede.bodyFile = parser.value(u"body"_s);
    if (supersede.bodyFile.isEmpty())
        return usage(u"--body FILE is missing: the file with the corrected text (- reads standard input)."_s);
    if (parser.isSet(u"subject"_s)) {
        supersede.subject = parser.value(u"subject"_s);
        if (supersede.subject->trimmed().isEmpty())
            return usage(u"--subject TEXT is empty: every article needs a subject."_s);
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
        auto interval = readBoundedNumber(parser, u"interval"_s, Preferences::MinimumInterval,
                                          Preferences::MaximumInterval, u"the seconds between two articles"_s);
        if (!interval)
            return interval.problem();
        supersede.intervalSeconds = *interval;
    }
    supersede.cancelLock = !parser.isSet(u"no-cancel-lock"_s);
    supersede.yes = parser.isSet(u"yes"_s);
    return Command(supersede);
}

Result<std::optional<quint16>> readPort(const QCommandLineParser &parser)
{
    if (!parser.isSet(u"port"_s))
        return std::optional<quint16>();
    const std::optional<quint16> port = parsePort(parser.value(u"port"_s));
    if (!port)
        return usage(u"--port must be a whole number from 1 to 65535."_s);
    return port;
}

/** A server name as the list keeps it: one line of printable text without blanks. */
bool isUsableServerName(const QString &name)
{
    return !name.isEmpty() && std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control || c == u'[' || c == u']';
    });
}

Result<Command> readServers(const QCommandLineParser &parser)
{
    using Action = ServersCommand::Action;
    ServersCommand servers;
    const QStringList positional = parser.positionalArguments();
    const QString action = positional.value(0);
    if (action.isEmpty())
        servers.action = Action::List;
    else if (action == u"add")
        servers.action = Action::Add;
    else if (action == u"remove")
        servers.action = Action::Remove;
    else if (action == u"set-password")
        servers.action = Action::SetPassword;
    else
        return usage(QCoreApplication::translate("CommandLine",
                                                 "Unexpected argument \"%1\": quorvane servers takes add, remove or "
                                                 "set-password (quorvane servers --help lists them).")
                         .arg(action));
    if (servers.action != Action::List) {
        servers.name = positional.value(1).trimmed();
        if (servers.name.isEmpty())
            return usage(
                QCoreApplication::translate("CommandLine", "quorvane servers %1 needs the server's name.").arg(action));
        if (servers.action == Action::Add && !isUsableServerName(servers.name))
            return usage(QCoreApplication::translate("CommandLine",
                                                     "\"%1\" cannot be a server name: give the host name or "
                                                     "address, without blanks.")
                             .arg(servers.name));
    }
    if (positional.size() > (servers.action == Action::List ? 0 : 2))
        return usage(u"Unexpected argument \""_s + positional.last() +
                     u"\" (quorvane servers --help lists the options)."_s);

    // Each option belongs to the actions that use it.
    const struct
    {
        const char16_t *option;
        QList<Action> actions;
    } owners[] = {{u"port", {Action::Add}},
                  {u"security", {Action::Add}},
                  {u"user", {Action::Add, Action::SetPassword}},
                  {u"key-file", {Action::Add, Action::SetPassword}}};
    for (const auto &owner : owners) {
        const QString name = QString::fromUtf16(owner.option);
        if (parser.isSet(name) && !owner.actions.contains(servers.action))
            return usage(QCoreApplication::translate("CommandLine", "--%1 is not an option of \"quorvane servers%2\".")
                             .arg(name, action.isEmpty() ? QString() : u' ' + action));
    }
    const Result<std::optional<quint16>> port = readPort(parser);
    if (!port)
        return port.problem();
    servers.port = *port;
    if (parser.isSet(u"security"_s)) {
        servers.security = parseSecurity(trimmedValue(parser, u"security"_s), Qt::CaseInsensitive);
        if (!servers.security)
            return usage(u"--security must be none, tls or starttls."_s);
    }
    servers.user = trimmedValue(parser, u"user"_s);
    if (parser.isSet(u"user"_s) &&
        (servers.user.isEmpty() || std::any_of(servers.user.cbegin(), servers.user.cend(),
                                               [](QChar c) { return c.category() == QChar::Other_Control; })))
        return usage(QCoreApplication::translate("CommandLine", "--user needs the account name, on one line."));
    servers.keyFile = parser.value(u"key-file"_s);
    if (parser.isSet(u"key-file"_s) && servers.keyFile.trimmed().isEmpty())
        return usage(QCoreApplication::translate("CommandLine", "--key-file needs the path of the key file."));
    if (!servers.keyFile.isEmpty() && servers.action == Action::Add && servers.user.isEmpty())
        return usage(QCoreApplication::translate("CommandLine",
                                                 "--key-file protects a password: give the account with --user too."));
    return Command(servers);
}

} // namespace

bool isCommandLine(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return false;
    const QString &first = arguments.at(1);
    return !first.startsWith(u'-') || isHelpOption(first);
}

Result<std::pair<QString, QString>> parseSender(const QString &text)
{
    const QString example = u" (for example --from \"Jane Doe <jane@example.org>\")."_s;
    const qsizetype open = text.lastIndexOf(u'<');
    const qsizetype close = text.lastIndexOf(u'>');
    if (open < 0 || close < open || !text.mid(close + 1).trimmed().isEmpty())
        return usage(u"--from needs a name and an address in angle brackets"_s + example);
    const QString name = text.left(open).trimmed();
    const QString address = text.mid(open + 1, close - open - 1).trimmed();
    if (name.isEmpty())
        return usage(u"--from needs a name before the address"_s + example);
    const qsizetype at = address.lastIndexOf(u'@');
    const bool unusable = std::any_of(address.cbegin(), address.cend(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control || c == u'<' || c == u'>';
    });
    if (at <= 0 || at == address.size() - 1 || unusable)
        return usage(u"--from needs a valid address (local part @ domain)"_s + example);
    return std::pair{name, address};
}

Result<Invocation> parseCommandLine(const QStringList &arguments)
{
    Invocation invocation;
    if (arguments.size() < 2 || !findCommand(arguments.at(1))) {
        if (arguments.size() > 1 && isHelpOption(arguments.at(1))) {
            invocation.command = HelpCommand{overviewText()};
            return invocation;
        }
        return usage(
            u"Unknown command \""_s + arguments.value(1) +
            u"\": use download, post, resume, servers, runs, withdraw, supersede or check (quorvane --help lists "
            u"them)."_s);
    }
    const QString command = arguments.at(1);
    if (command == u"help") {
        const QString about = arguments.value(2);
        if (about.isEmpty() || !findCommand(about) || about == u"help")
            invocation.command = HelpCommand{overviewText()};
        else
            invocation.command = HelpCommand{commandHelpText(about)};
        return invocation;
    }

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    addCommandOptions(command, parser);
    QStringList rest = arguments.mid(2);
    rest.prepend(u"quorvane"_s);
    if (!parser.parse(rest))
        return usage(parser.errorText() + u" (quorvane "_s + command + u" --help lists the options)."_s);
    if (parser.isSet(u"help"_s)) {
        invocation.command = HelpCommand{commandHelpText(command)};
        return invocation;
    }
    const bool takesRun = command == u"withdraw" || command == u"supersede" || command == u"check";
    if (!takesRun && command != u"servers" && !parser.positionalArguments().isEmpty())
        return usage(u"Unexpected argument \""_s + parser.positionalArguments().constFirst() + u"\" (quorvane "_s +
                     command + u" --help lists the options)."_s);
    invocation.dataDir = parser.value(u"data-dir"_s);
    if (parser.isSet(u"quiet"_s) && parser.isSet(u"verbose"_s))
        return usage(QCoreApplication::translate("CommandLine", "-q and -v cannot both be given."));
    if (parser.isSet(u"quiet"_s))
        invocation.verbosity = Verbosity::Quiet;
    else if (parser.isSet(u"verbose"_s))
        invocation.verbosity = Verbosity::Verbose;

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
    else if (command == u"servers")
        parsed = readServers(parser);
    if (!parsed)
        return parsed.problem();
    invocation.command = *parsed;
    return invocation;
}

} // namespace Quorvane::Cli
