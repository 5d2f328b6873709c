/*
 * Checks the command-line parser. isCommandLine decides whether the arguments select a
 * command-line run or the window. parseCommandLine turns them into a result whose command variant
 * holds one command struct, plus the data folder and verbosity. Each test builds the argument list
 * with argv, parses it, and then either checks the one-line usage error or reads fields from the
 * command struct through std::get. Optional fields tell an option left out from one given, which
 * supersede, check and saved postings rely on to fill gaps from elsewhere; help and version
 * requests come back as a HelpCommand holding the text.
 */
#include "cli/CommandLine.h"
#include "version.h"

#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using namespace Quorvane::Cli;

namespace {

// Prepends a program name, as a real argv has one, and splits the line with shell-like quoting so
// that a quoted value with blanks stays one argument.
QStringList argv(const QString &line)
{
    return QStringList{u"quorvane"_s} + QProcess::splitCommand(line);
}

// A post with every required option; rows append to it to test one further option at a time.
const QString kPost = u"post --server news.example --groups list.txt --from \"Jane Doe <jane@example.org>\" "
                      u"--subject Hello --body body.txt"_s;

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Rows marked false open the window; rows marked true run from the command line.
    void recognisesCommands_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("commandLine");
        QTest::newRow("no argument") << QString() << false;
        // Options on their own, with no command word, still open the window.
        QTest::newRow("data folder for the window") << u"--data-dir /tmp/x"_s << false;
        QTest::newRow("quit after start") << u"--quit-after-start"_s << false;
        QTest::newRow("download") << u"download --server a"_s << true;
        QTest::newRow("post") << u"post"_s << true;
        QTest::newRow("resume") << u"resume"_s << true;
        QTest::newRow("servers") << u"servers"_s << true;
        QTest::newRow("runs") << u"runs"_s << true;
        QTest::newRow("withdraw") << u"withdraw last"_s << true;
        QTest::newRow("help") << u"help"_s << true;
        QTest::newRow("--help") << u"--help"_s << true;
        QTest::newRow("-h") << u"-h"_s << true;
        QTest::newRow("--version") << u"--version"_s << true;
        QTest::newRow("-V") << u"-V"_s << true;
        // After a window option, --version no longer selects the command line.
        QTest::newRow("--version after a window option") << u"--data-dir /tmp/x --version"_s << false;
        // A first word that is no command still counts, so the user gets the usage error rather
        // than a window.
        QTest::newRow("mistyped command: its usage error, not a window") << u"postt --server a"_s << true;
    }
    void recognisesCommands()
    {
        QFETCH(QString, line);
        QFETCH(bool, commandLine);
        QCOMPARE(isCommandLine(argv(line)), commandLine);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("messagePart");
        // The first word decides the command, and an unknown one is named in quotes.
        QTest::newRow("unknown command") << u"postt"_s << u"Unknown command \"postt\""_s;
        QTest::newRow("unknown option") << u"servers --frobnicate"_s << u"frobnicate"_s;
        // servers takes no plain argument after it.
        QTest::newRow("stray argument") << u"servers extra"_s << u"Unexpected argument \"extra\""_s;
        QTest::newRow("download without server") << u"download"_s << u"--server NAME is missing"_s;
        // Ports 0 and 65536 are refused, while 563 and 1119 are accepted further down.
        QTest::newRow("port zero") << u"download --server a --port 0"_s << u"--port must be"_s;
        QTest::newRow("port too big") << u"download --server a --port 65536"_s << u"--port must be"_s;
        QTest::newRow("port not a number") << u"download --server a --port x"_s << u"--port must be"_s;
        QTest::newRow("security") << u"download --server a --security ssl"_s << u"--security must be"_s;
        QTest::newRow("format") << u"download --server a --format some"_s << u"--format must be"_s;
        QTest::newRow("fingerprint short")
            << u"download --server a --trust-fingerprint abcd"_s << u"--trust-fingerprint must be"_s;
        QTest::newRow("fingerprint not hex")
            << u"download --server a --trust-fingerprint "_s + QString(64, u'g') << u"--trust-fingerprint must be"_s;
        QTest::newRow("post without groups") << u"post --server a"_s << u"--groups FILE is missing"_s;
        // --from needs a name and an address in angle brackets: a bare name, a bare address, and
        // an address without @ or with a blank are each refused.
        QTest::newRow("sender without address") << u"post --server a --groups g --from Jane --subject s --body b"_s
                                                << u"--from needs a name and an address"_s;
        QTest::newRow("sender without name")
            << u"post --server a --groups g --from \"<j@x.org>\" --subject s --body b"_s << u"--from needs a name"_s;
        QTest::newRow("address without @")
            << u"post --server a --groups g --from \"J <jx.org>\" --subject s --body b"_s << u"valid address"_s;
        QTest::newRow("address with blank")
            << u"post --server a --groups g --from \"J <j @x.org>\" --subject s --body b"_s << u"valid address"_s;
        // A subject of only blanks counts as missing.
        QTest::newRow("empty subject")
            << u"post --server a --groups g --from \"J <j@x.org>\" --subject \" \" --body b"_s
            << u"--subject TEXT is missing or empty"_s;
        QTest::newRow("no body") << u"post --server a --groups g --from \"J <j@x.org>\" --subject s"_s
                                 << u"--body FILE is missing"_s;
        // A - means standard input, which only one of the two files can take.
        QTest::newRow("both from stdin") << u"post --server a --groups - --from \"J <j@x.org>\" --subject s --body -"_s
                                         << u"cannot both read standard input"_s;
        // Intervals of 2 and 61 are refused, while 5 and 10 are accepted further down.
        QTest::newRow("interval too short") << kPost + u" --interval 2"_s << u"--interval must be"_s;
        QTest::newRow("interval too long") << kPost + u" --interval 61"_s << u"--interval must be"_s;
        // Crosspost counts of 0 and 21 are refused; 5 is accepted.
        QTest::newRow("crosspost zero") << kPost + u" --crosspost 0"_s << u"--crosspost must be"_s;
        QTest::newRow("crosspost too many") << kPost + u" --crosspost 21"_s << u"--crosspost must be"_s;
        QTest::newRow("Message-ID domain empty")
            << kPost + u" --message-id-domain \" \""_s << u"--message-id-domain needs a domain"_s;
        // An underscore makes a name that is not a domain; the message repeats the option and the
        // value.
        QTest::newRow("Message-ID domain not a name")
            << kPost + u" --message-id-domain my_isp"_s << u"--message-id-domain my_isp: This is not a domain name"_s;
        // resume checks the domain too, and a reserved name is refused.
        QTest::newRow("Message-ID domain reserved")
            << u"resume --message-id-domain news.example.com"_s << u"This name is reserved"_s;
        QTest::newRow("withdraw without run") << u"withdraw"_s << u"RUN is missing"_s;
        // withdraw takes exactly one run.
        QTest::newRow("withdraw two runs") << u"withdraw a b"_s << u"Unexpected argument \"b\""_s;
        QTest::newRow("supersede without body") << u"supersede last"_s << u"--body FILE is missing"_s;
        // supersede's subject is optional, but if given it may not be blank.
        QTest::newRow("supersede empty subject")
            << u"supersede last --body b --subject \" \""_s << u"--subject TEXT is empty"_s;
        QTest::newRow("supersede interval") << u"supersede last --body b --interval 1"_s << u"--interval must be"_s;
        QTest::newRow("check port") << u"check last --port 0"_s << u"--port must be"_s;
        QTest::newRow("runs takes no run") << u"runs last"_s << u"Unexpected argument \"last\""_s;
        QTest::newRow("servers add without a name") << u"servers add"_s << u"needs the server's name"_s;
        // A blank inside the name is refused for servers add, though download accepts one further
        // down.
        QTest::newRow("servers add with a blank") << u"servers add \"news x\""_s << u"cannot be a server name"_s;
        // servers subcommands take only the options they use: --port is refused for remove, and
        // --user for a plain list.
        QTest::newRow("servers remove with a port") << u"servers remove a --port 119"_s << u"--port is not an option"_s;
        QTest::newRow("servers list with a user") << u"servers --user jane"_s << u"--user is not an option"_s;
        QTest::newRow("servers add, bad security") << u"servers add a --security ssl"_s << u"--security must be"_s;
        QTest::newRow("servers add, bad port") << u"servers add a --port 70000"_s << u"--port must be"_s;
        // A key file needs the account named with --user.
        QTest::newRow("servers key file without account")
            << u"servers add a --key-file k"_s << u"give the account with --user"_s;
        QTest::newRow("servers two names") << u"servers remove a b"_s << u"Unexpected argument \"b\""_s;
        QTest::newRow("a password is never an argument")
            << u"servers set-password a --password s3cret"_s << u"Unknown option 'password'"_s;
        QTest::newRow("quiet and verbose") << u"servers -q -v"_s << u"-q and -v cannot both be given"_s;
    }
    void usageErrors()
    {
        QFETCH(QString, line);
        QFETCH(QString, messagePart);
        const auto result = parseCommandLine(argv(line));
        QVERIFY(!result.ok());
        QVERIFY2(result.errorString().contains(messagePart), qPrintable(result.errorString()));
        QVERIFY2(!result.errorString().contains(u'\n'), "a usage error is one line");
    }

    void readsAPost()
    {
        // Every option a post takes, plus --data-dir, which is kept on the result rather than on
        // the command.
        const auto result = parseCommandLine(argv(kPost + u" --port 563 --security TLS --interval 10 --crosspost 5 "
                                                          u"--followup-to alt.test --dry-run --data-dir /tmp/d"_s));
        QVERIFY2(result.ok(), qPrintable(result.errorString()));
        QCOMPARE(result->dataDir, u"/tmp/d"_s);
        // std::get_if returns null if the parse produced another command, which the QVERIFY then
        // catches.
        const auto *post = std::get_if<PostCommand>(&result->command);
        QVERIFY(post);
        QCOMPARE(post->server.name, u"news.example"_s);
        QCOMPARE(post->server.port, std::optional<quint16>(563));
        // TLS is given in capitals and still maps to Security::Tls.
        QCOMPARE(post->server.security, std::optional<Security>(Security::Tls));
        QCOMPARE(post->groupsFile, u"list.txt"_s);
        QCOMPARE(post->senderName, u"Jane Doe"_s);
        QCOMPARE(post->senderAddress, u"jane@example.org"_s);
        QCOMPARE(post->subject, u"Hello"_s);
        QCOMPARE(post->bodyFile, u"body.txt"_s);
        QCOMPARE(post->intervalSeconds, std::optional<int>(10));
        // --crosspost sets groupsPerArticle.
        QCOMPARE(post->groupsPerArticle, 5);
        QCOMPARE(post->followupTo, u"alt.test"_s);
        QVERIFY(post->dryRun);
        // --dry-run was given and --yes was not, so yes stays false.
        QVERIFY(!post->yes);
        QCOMPARE(post->messageIdDomain, QString());
        const auto withDomain = parseCommandLine(argv(kPost + u" --message-id-domain News.My-Isp.NET"_s));
        QVERIFY2(withDomain.ok(), qPrintable(withDomain.errorString()));
        // The domain is lowercased: News.My-Isp.NET becomes news.my-isp.net.
        QCOMPARE(std::get<PostCommand>(withDomain->command).messageIdDomain, u"news.my-isp.net"_s);
    }

    void readsTheOtherCommands()
    {
        auto download = parseCommandLine(argv(u"download --server \"my server\" --format exclude-moderated "
                                              u"--trust-fingerprint AB:"_s +
                                              QString(62, u'c')));
        QVERIFY2(download.ok(), qPrintable(download.errorString()));
        const auto *d = std::get_if<DownloadCommand>(&download->command);
        QVERIFY(d);
        QCOMPARE(d->server.name, u"my server"_s);
        QCOMPARE(d->format, u"exclude-moderated"_s);
        QCOMPARE(d->server.trustFingerprint, u"ab"_s + QString(62, u'c'));
        // Leaving out --port leaves the optional empty rather than holding a default.
        QVERIFY(!d->server.port);

        auto resume = parseCommandLine(argv(u"resume --server b"_s));
        QVERIFY(resume.ok());
        QCOMPARE(std::get<ResumeCommand>(resume->command).server, u"b"_s);
        QCOMPARE(std::get<ResumeCommand>(resume->command).messageIdDomain, QString());
        // resume also parses with only a domain given.
        resume = parseCommandLine(argv(u"resume --message-id-domain my-isp.net"_s));
        QVERIFY2(resume.ok(), qPrintable(resume.errorString()));
        QCOMPARE(std::get<ResumeCommand>(resume->command).messageIdDomain, u"my-isp.net"_s);
        // Operator -> on the result reads the parsed value; a plain servers parses to
        // ServersCommand.
        QVERIFY(std::holds_alternative<ServersCommand>(parseCommandLine(argv(u"servers"_s))->command));
    }

    void readsTheTakeBackCommands()
    {
        // cancelLock is on unless --no-cancel-lock is given.
        QVERIFY(std::get<PostCommand>(parseCommandLine(argv(kPost))->command).cancelLock);
        QVERIFY(!std::get<PostCommand>(parseCommandLine(argv(kPost + u" --no-cancel-lock"_s))->command).cancelLock);

        QCOMPARE(std::get<RunsCommand>(parseCommandLine(argv(u"runs"_s))->command).remove, QString());
        // --delete fills remove; without it, remove is empty.
        QCOMPARE(std::get<RunsCommand>(parseCommandLine(argv(u"runs --delete last"_s))->command).remove, u"last"_s);

        const auto withdraw = parseCommandLine(argv(u"withdraw 20261217-071453-7695e136 --yes"_s));
        QVERIFY2(withdraw.ok(), qPrintable(withdraw.errorString()));
        QCOMPARE(std::get<WithdrawCommand>(withdraw->command).run, u"20261217-071453-7695e136"_s);
        QVERIFY(std::get<WithdrawCommand>(withdraw->command).yes);
        // --yes defaults to off.
        QVERIFY(!std::get<WithdrawCommand>(parseCommandLine(argv(u"withdraw last"_s))->command).yes);

        const auto supersede =
            parseCommandLine(argv(u"supersede last --body - --subject \"Right date\" --interval 5 --no-cancel-lock"_s));
        QVERIFY2(supersede.ok(), qPrintable(supersede.errorString()));
        const auto &s = std::get<SupersedeCommand>(supersede->command);
        QCOMPARE(s.run, u"last"_s);
        QCOMPARE(s.bodyFile, u"-"_s);
        QCOMPARE(s.subject, std::optional<QString>(u"Right date"_s));
        QCOMPARE(s.intervalSeconds, std::optional<int>(5));
        // Options not given stay empty: no sender and no Followup-To.
        QVERIFY(!s.sender);
        QVERIFY(!s.followupTo);
        QVERIFY(!s.cancelLock);

        const auto check = parseCommandLine(argv(u"check last --server other --port 1119"_s));
        QVERIFY2(check.ok(), qPrintable(check.errorString()));
        const auto &c = std::get<CheckCommand>(check->command);
        QCOMPARE(c.run, u"last"_s);
        QCOMPARE(c.server.name, u"other"_s);
        QCOMPARE(c.server.port, std::optional<quint16>(1119));
        // Without --server, check leaves the name empty.
        QVERIFY(std::get<CheckCommand>(parseCommandLine(argv(u"check last"_s))->command).server.name.isEmpty());
    }

    void readsTheSavedPostingOptions()
    {
        // A saved posting gives what is left out: nothing else is required.
        const auto saved = parseCommandLine(argv(u"post --posting faq --subject \"May FAQ\" --port 1119"_s));
        QVERIFY2(saved.ok(), qPrintable(saved.errorString()));
        const auto &p = std::get<PostCommand>(saved->command);
        QCOMPARE(p.posting, u"faq"_s);
        // With --posting, server, groups and body may all be left out, and they stay empty.
        QVERIFY(p.server.name.isEmpty());
        QCOMPARE(p.server.port, std::optional<quint16>(1119));
        QVERIFY(p.groupsFile.isEmpty());
        QVERIFY(p.bodyFile.isEmpty());
        QCOMPARE(p.subject, u"May FAQ"_s);
        // replacePrevious has three states: unset here, true with --replace-previous, and false
        // with --no-replace-previous.
        QVERIFY(!p.replacePrevious);
        // With --save-as the flag is accepted; with neither --posting nor --save-as it is refused
        // below.
        QCOMPARE(std::get<PostCommand>(parseCommandLine(argv(kPost + u" --save-as faq --replace-previous"_s))->command)
                     .replacePrevious,
                 std::optional<bool>(true));
        QCOMPARE(std::get<PostCommand>(parseCommandLine(argv(u"post --posting a --no-replace-previous"_s))->command)
                     .replacePrevious,
                 std::optional<bool>(false));
        // postings --delete fills remove; without it, remove is empty.
        QCOMPARE(std::get<PostingsCommand>(parseCommandLine(argv(u"postings"_s))->command).remove, QString());
        QCOMPARE(std::get<PostingsCommand>(parseCommandLine(argv(u"postings --delete faq"_s))->command).remove,
                 u"faq"_s);

        const std::pair<QString, QString> refused[] = {
            {u"post --save-as faq"_s, u"--server NAME is missing"_s},
            {kPost + u" --replace-previous"_s, u"--replace-previous needs --posting"_s},
            {u"post --posting a --replace-previous --no-replace-previous"_s, u"cannot both be given"_s},
            {u"post --posting a --subject \" \""_s, u"--subject TEXT is missing"_s},
            {u"post --posting a --from nobody"_s, u"--from needs"_s},
        };
        for (const auto &[line, message] : refused) {
            const auto parsed = parseCommandLine(argv(line));
            QVERIFY2(!parsed.ok(), qPrintable(line));
            QVERIFY2(parsed.errorString().contains(message), qPrintable(parsed.errorString()));
        }
    }

    // supersede: each header option given replaces the run's field; the rest stays the run's.
    void supersedeHeadersChangeWhatTheyName()
    {
        const auto supersede =
            parseCommandLine(argv(u"supersede last --body b --organization New --header \"X-A: b\" --no-archive"_s));
        QVERIFY2(supersede.ok(), qPrintable(supersede.errorString()));
        ArticleHeaders run;
        run.organization = u"Old"_s;
        run.replyTo = u"r@example.org"_s;
        run.signature = u"S"_s;
        // The run has two extra headers and an organization, reply address and signature of its
        // own.
        run.extra = {{u"X-B"_s, u"c"_s}, {u"X-C"_s, u"d"_s}};
        ArticleHeaders expected = run;
        expected.organization = u"New"_s;
        // --header replaces the whole extra list, so X-B and X-C are gone; replyTo and signature,
        // which are not named, stay as the run had them.
        expected.extra = {{u"X-A"_s, u"b"_s}};
        expected.noArchive = true;
        QCOMPARE(std::get<SupersedeCommand>(supersede->command).headers.appliedTo(run), expected);
        const auto plain = parseCommandLine(argv(u"supersede last --body b"_s));
        // With no header options, appliedTo returns the run unchanged.
        QCOMPARE(std::get<SupersedeCommand>(plain->command).headers.appliedTo(run), run);
    }

    void readsTheServersCommands_data()
    {
        using Action = ServersCommand::Action;
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("security");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("keyFile");
        // A port of 0 and a negative security mean the option must be unset; the comparison below
        // turns them into empty optionals.
        QTest::newRow("list") << u"servers"_s << int(Action::List) << QString() << 0 << -1 << QString() << QString();
        QTest::newRow("add, all of it") << u"servers add news.example --port 563 --security TLS --user jane"_s
                                        << int(Action::Add) << u"news.example"_s << 563 << int(Security::Tls)
                                        << u"jane"_s << QString();
        QTest::newRow("add, the host only") << u"servers add news.example"_s << int(Action::Add) << u"news.example"_s
                                            << 0 << -1 << QString() << QString();
        QTest::newRow("remove") << u"servers remove news.example"_s << int(Action::Remove) << u"news.example"_s << 0
                                << -1 << QString() << QString();
        QTest::newRow("set-password with a key file")
            << u"servers set-password news.example --key-file /k/news.key"_s << int(Action::SetPassword)
            << u"news.example"_s << 0 << -1 << QString() << u"/k/news.key"_s;
        QTest::newRow("set-password with another account")
            << u"servers set-password news.example --user joe"_s << int(Action::SetPassword) << u"news.example"_s << 0
            << -1 << u"joe"_s << QString();
    }
    void readsTheServersCommands()
    {
        QFETCH(QString, line);
        QFETCH(int, action);
        QFETCH(QString, name);
        QFETCH(int, port);
        QFETCH(int, security);
        QFETCH(QString, user);
        QFETCH(QString, keyFile);
        const auto result = parseCommandLine(argv(line));
        QVERIFY2(result.ok(), qPrintable(result.errorString()));
        const auto &servers = std::get<ServersCommand>(result->command);
        QCOMPARE(int(servers.action), action);
        QCOMPARE(servers.name, name);
        QCOMPARE(servers.port, port ? std::optional<quint16>(quint16(port)) : std::nullopt);
        QCOMPARE(servers.security, security < 0 ? std::nullopt : std::optional<Security>(Security(security)));
        QCOMPARE(servers.user, user);
        QCOMPARE(servers.keyFile, keyFile);
    }

    // -h, -q and -v are understood by every command, and each command's help names them.
    void everyCommandTakesTheCommonOptions_data()
    {
        QTest::addColumn<QString>("command");
        for (const QString &command : {u"download --server a"_s, kPost, u"resume"_s, u"servers"_s, u"runs"_s,
                                       u"withdraw last"_s, u"supersede last --body b"_s, u"check last"_s})
            QTest::newRow(qPrintable(command.section(u' ', 0, 0))) << command;
    }
    void everyCommandTakesTheCommonOptions()
    {
        QFETCH(QString, command);
        // -h after any command gives that command's help rather than an error.
        const auto help = parseCommandLine(argv(command + u" -h"_s));
        QVERIFY2(help.ok(), qPrintable(help.errorString()));
        const auto *text = std::get_if<HelpCommand>(&help->command);
        QVERIFY(text);
        for (const QString &option : {u"-h, --help"_s, u"-q, --quiet"_s, u"-v, --verbose"_s})
            QVERIFY2(text->text.contains(option), qPrintable(text->text));

        // No option gives Normal, and each short and long form gives its own level.
        const struct
        {
            QString option;
            Verbosity verbosity;
        } levels[] = {{QString(), Verbosity::Normal},
                      {u" -q"_s, Verbosity::Quiet},
                      {u" --quiet"_s, Verbosity::Quiet},
                      {u" -v"_s, Verbosity::Verbose},
                      {u" --verbose"_s, Verbosity::Verbose}};
        // Each level must parse cleanly and set the result's verbosity.
        for (const auto &level : levels) {
            const auto result = parseCommandLine(argv(command + level.option));
            QVERIFY2(result.ok(), qPrintable(result.errorString()));
            QCOMPARE(result->verbosity, level.verbosity);
        }
    }

    void help_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // --help and help on their own list the commands.
        QTest::newRow("--help") << u"--help"_s << u"Commands:"_s;
        QTest::newRow("help") << u"help"_s << u"Commands:"_s;
        // help post and post --help both give the post usage text.
        QTest::newRow("help post") << u"help post"_s << u"Usage: quorvane post --server NAME"_s;
        QTest::newRow("post --help") << u"post --help"_s << u"--crosspost <N>"_s;
        QTest::newRow("download --help") << u"download --help"_s << u"--format <FORMAT>"_s;
        QTest::newRow("resume --help") << u"resume --help"_s << u"--message-id-domain <DOMAIN>"_s;
        QTest::newRow("--help names --version") << u"--help"_s << u"quorvane --version"_s;
        // The version text is the program name, a blank and Version::string.
        QTest::newRow("--version") << u"--version"_s << u"Quorvane "_s + QString::fromLatin1(Version::string);
        QTest::newRow("-V") << u"-V"_s << u"Quorvane "_s + QString::fromLatin1(Version::string);
    }
    void help()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        const auto result = parseCommandLine(argv(line));
        QVERIFY2(result.ok(), qPrintable(result.errorString()));
        const auto *help = std::get_if<HelpCommand>(&result->command);
        QVERIFY(help);
        QVERIFY2(help->text.contains(expected), qPrintable(help->text));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_CommandLine.moc"
