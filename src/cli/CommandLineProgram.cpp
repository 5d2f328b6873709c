#include "cli/CommandLineProgram.h"

#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "cli/CheckCommandRunner.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/DownloadCommandRunner.h"
#include "cli/PostCommandRunner.h"
#include "cli/PostPlan.h"
#include "cli/ServerConnector.h"
#include "cli/TakeBackCommands.h"
#include "groups/GroupListFormat.h"
#include "nntp/NntpSession.h"
#include "platform/PasswordKeyFile.h"
#include "platform/PasswordKeyLoader.h"
#include "platform/TerminationSignals.h"
#include "posting/CancelLocks.h"
#include "posting/Crosspost.h"
#include "posting/RunHistory.h"
#include "posting/RunJournal.h"
#include "posting/RunRecovery.h"
#include "posting/RunState.h"
#include "program/DownloadJob.h"
#include "program/ProgramCore.h"
#include "program/ResumedServer.h"
#include "program/RunTexts.h"
#include "servers/LogonStore.h"
#include "servers/ServerList.h"

#include <optional>

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Cli {

namespace {

/**
 * How long the desktop's keyring may take to hand over the password key before the key file is
 * used: a keyring that answers at once is used, one that would ask the user to unlock it is not
 * waited for.
 */
constexpr int kKeyringWaitMs = 3000;
/** How long the answer to "quit" may take before the connection is dropped. */
constexpr int kQuitWaitMs = 5000;

void listServers(const ProgramCore &core, const LogonStore &logons, Console &console)
{
    for (const QString &name : core.servers().names()) {
        const QString user = logons.user(name);
        console.fields({name, user.isEmpty() ? u"no account"_s : u"account "_s + user});
    }
}

GroupListFormat formatFromOption(const QString &option, GroupListFormat inForce)
{
    if (option == u"all")
        return GroupListFormat::AllGroups;
    if (option == u"moderated")
        return GroupListFormat::ModeratedOnly;
    if (option == u"exclude-moderated")
        return GroupListFormat::ExcludeModerated;
    return inForce;
}

/** The server choice a command names (resume: the one of its run, filled in later). */
ServerChoice serverChoiceOf(const Command &command)
{
    if (const auto *download = std::get_if<DownloadCommand>(&command))
        return download->server;
    if (const auto *post = std::get_if<PostCommand>(&command))
        return post->server;
    if (const auto *check = std::get_if<CheckCommand>(&command))
        return check->server;
    return {};
}

/** True when @p command needs the Cancel-Lock secret (and so the password key) before it connects. */
bool needsSecret(const Command &command, const Preferences &preferences, const RunState &resumed)
{
    if (const auto *post = std::get_if<PostCommand>(&command))
        return post->cancelLock && preferences.cancelLock();
    if (std::holds_alternative<ResumeCommand>(command))
        return resumed.article.cancelLock;
    return std::holds_alternative<WithdrawCommand>(command) || std::holds_alternative<SupersedeCommand>(command);
}

/** The stored server a run went to, as a command line would name it. */
ServerChoice serverOfRun(const RunServer &server)
{
    ServerChoice choice;
    choice.name = server.host;
    choice.port = server.port;
    choice.security = server.security;
    return choice;
}

/**
 * The running command: fetches the password key when the server has a stored password (to open it,
 * or to protect one stored in clear text),
 * owns the session and the runner, ends the conversation within a time limit, and quits the event
 * loop with the runner's exit status. SIGINT and SIGTERM stop it the resumable way.
 */
class CommandSession : public QObject
{
public:
    CommandSession(ProgramCore &core, Console &console)
        : m_core(core)
        , m_console(console)
        , m_session(m_core.newSession(nullptr, this))
    {
        connect(&m_terminations, &TerminationSignals::received, this, [this](int) {
            if (m_posting)
                m_posting->interrupt();
            else
                end(ExitInterrupted, QCoreApplication::translate("CommandLineProgram", "Interrupted."));
        });
    }

    /**
     * Starts @p command for @p server (resume: the server of the run); the event loop's exit code
     * becomes the exit status.
     */
    void start(const Command &command, const QString &server)
    {
        // The key opens a protected password, and protects a clear-text one at its first use.
        const LogonStore withoutKey(m_core.settings(), PasswordProtector());
        const bool needsKey =
            (!withoutKey.user(server).isEmpty() && !withoutKey.profile(server).storedPassword.isEmpty()) ||
            needsSecret(command, m_core.preferences(), m_resumed);
        if (!needsKey) {
            begin(command, PasswordProtector());
            return;
        }
        auto *loader = new PasswordKeyLoader(PasswordKeyLoader::defaultService(), PasswordKeyFile::defaultPath(), this);
        loader->setTimeout(kKeyringWaitMs);
        connect(loader, &PasswordKeyLoader::finished, this, [this, command](const PasswordKeyResult &key) {
            if (!key.message.isEmpty())
                m_console.notice(key.message);
            begin(command, key.protector);
        });
        loader->start();
    }

    /** The unfinished run to resume, set before start(). */
    void setRun(const RunState &run) { m_resumed = run; }
    /** The domain of Message-IDs when the sender's is reserved, set before start(). */
    void setMessageIdDomain(const QString &domain) { m_messageIdDomain = domain; }
    /** The withdrawal or correction to run, set before start(). */
    void setTakeBack(const TakeBackRequest &request) { m_takeBack = request; }
    /** The run to check and its articles, set before start(). */
    void setCheck(const PastRun &run) { m_checked = run; }
    void setPlan(const PostPlan &plan, int intervalSeconds)
    {
        m_plan = plan;
        m_intervalSeconds = intervalSeconds;
    }

private:
    void begin(const Command &command, const PasswordProtector &protector)
    {
        m_logons = std::make_unique<LogonStore>(m_core.settings(), protector);
        m_connector = new ServerConnector(m_session, *m_logons, this);
        ServerChoice choice = serverChoiceOf(command);
        if (const auto *resume = std::get_if<ResumeCommand>(&command)) {
            // The stored server's security, and its port unless the command names one.
            choice.name = m_resumed.article.server.host;
            choice.port = resume->port;
        } else if (m_takeBack)
            choice = serverOfRun(m_takeBack->start.original.server);
        else if (std::holds_alternative<CheckCommand>(command) && choice.name.isEmpty()) {
            const std::optional<quint16> port = choice.port; // --port alone: the run's server on that port
            choice = serverOfRun(m_checked.state.article.server);
            if (port)
                choice.port = port;
        }
        Result<ConnectionSettings> settings = ServerConnector::settingsFor(choice, *m_logons, m_core.preferences());
        if (!settings)
            return end(ExitConnectionFailed, settings.errorString());

        if (const auto *download = std::get_if<DownloadCommand>(&command)) {
            const DownloadJob::Options options =
                DownloadJob::options(m_core.preferences(), choice.compress, download->descriptions);
            settings->compress = options.compress;
            auto *runner = new DownloadCommandRunner(m_session, m_connector, m_console, this);
            if (const Result<void> named = runner->setServer(m_core.dataFolder(), settings->host, options.descriptions);
                !named)
                return end(ExitUsage, named.errorString());
            connect(runner, &DownloadCommandRunner::finished, this, &CommandSession::closeThenEnd);
            runner->start(*settings, formatFromOption(download->format, m_core.formatInForce().format()));
            return;
        }
        if (choice.compress)
            settings->compress = *choice.compress;
        if (std::holds_alternative<CheckCommand>(command)) {
            auto *runner = new CheckCommandRunner(m_session, m_connector, m_console, m_core.dataFolder(), this);
            connect(runner, &CheckCommandRunner::finished, this, &CommandSession::closeThenEnd);
            runner->start(*settings, m_checked.id, m_checked.postedArticles());
            return;
        }
        m_posting = new PostCommandRunner(m_session, m_connector, m_console, m_core.dataFolder(), this);
        connect(m_posting, &PostCommandRunner::finished, this, &CommandSession::closeThenEnd);
        m_posting->setMessageIdDomain(m_messageIdDomain);
        CancelLocks locks(m_core.settings(), protector);
        if (m_takeBack) {
            Result<QByteArray> secret = locks.secret();
            if (!secret)
                m_console.notice(u"quorvane: "_s +
                                 QCoreApplication::translate("CommandLineProgram", "%1 Nothing carries a Cancel-Key.")
                                     .arg(secret.errorString()));
            m_posting->takeBack(*settings, *m_takeBack, secret.value_or(QByteArray()));
            return;
        }
        const bool wanted = needsSecret(command, m_core.preferences(), m_resumed);
        Result<PostingRun::CancelLockSource> source = locks.source(wanted);
        if (!source)
            m_console.notice(u"quorvane: "_s + QCoreApplication::translate("CommandLineProgram",
                                                                           "The articles go without a Cancel-Lock: %1")
                                                   .arg(source.errorString()));
        m_posting->setCancelLockSource(source.value_or(PostingRun::CancelLockSource()));
        if (std::holds_alternative<ResumeCommand>(command))
            m_posting->resume(*settings, m_resumed);
        else
            m_posting->start(*settings, m_plan, m_intervalSeconds);
    }

    /** Waits (within a time limit) for the end of the conversation, then ends with @p status. */
    void closeThenEnd(int status)
    {
        if (m_session->state() == NntpSession::State::Closed)
            return end(status);
        auto *limit = new QTimer(this);
        limit->setSingleShot(true);
        connect(limit, &QTimer::timeout, this, [this, status] {
            m_session->abort();
            end(status);
        });
        connect(m_session, &NntpSession::stateChanged, this, [this, status](NntpSession::State state) {
            if (state == NntpSession::State::Closed)
                end(status);
        });
        limit->start(kQuitWaitMs);
    }

    void end(int status, const QString &message = {})
    {
        if (m_ended)
            return;
        m_ended = true;
        if (!message.isEmpty())
            m_console.notice(message);
        // Queued: an end found before the event loop runs must still end it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
    }

    ProgramCore &m_core;
    Console &m_console;
    NntpSession *m_session;
    TerminationSignals m_terminations;
    std::unique_ptr<LogonStore> m_logons;
    ServerConnector *m_connector = nullptr;
    PostCommandRunner *m_posting = nullptr;
    RunState m_resumed;
    std::optional<TakeBackRequest> m_takeBack;
    PastRun m_checked;
    PostPlan m_plan;
    int m_intervalSeconds = 0;
    QString m_messageIdDomain;
    bool m_ended = false;
};

/** The oldest unfinished run (of @p server when not empty), or nothing; problems go to the console. */
std::optional<RunState> runToResume(const DataFolder &folder, const QString &server, Console &console)
{
    QList<RunState> runs;
    for (const Result<RunState> &journal : RunRecovery::unfinishedRuns(folder.path())) {
        if (journal)
            runs.append(*journal);
        else
            console.notice(journal.errorString());
    }
    std::optional<RunState> found;
    qsizetype others = 0;
    for (const RunState &run : std::as_const(runs)) {
        if (!server.isEmpty() && run.article.server.host != server)
            continue;
        if (found)
            ++others;
        else
            found = run;
    }
    if (found && others > 0)
        console.notice(
            QCoreApplication::translate("CommandLineProgram",
                                        "%1 more unfinished run(s) wait; run \"quorvane resume\" again for them.")
                .arg(others));
    return found;
}

} // namespace

int runCommandLine(const QStringList &arguments)
{
    Console console = Console::standard();
    const Result<Invocation> invocation = parseCommandLine(arguments);
    if (!invocation) {
        console.notice(u"quorvane: "_s + invocation.errorString());
        return ExitUsage;
    }
    if (const auto *help = std::get_if<HelpCommand>(&invocation->command)) {
        console.text(help->text);
        return ExitAllPosted;
    }

    const DataFolder dataFolder = DataFolder::fromArguments(arguments);
    SettingsStore store(SettingsStore::defaultPath());
    ProgramCore core(store, dataFolder);
    core.startUp();

    if (std::holds_alternative<ServersCommand>(invocation->command)) {
        listServers(core, LogonStore(store, PasswordProtector()), console);
        return ExitAllPosted;
    }
    if (const auto *runs = std::get_if<RunsCommand>(&invocation->command))
        return TakeBackCommands::runs(*runs, dataFolder, console);

    std::unique_ptr<ResumeLock> resumeLock; // held for the whole run of a resume
    CommandSession session(core, console);
    QString server = serverChoiceOf(invocation->command).name;
    if (!server.isEmpty() && !ServerConnector::isStored(server, core.servers())) {
        console.notice(u"quorvane: "_s + ServerConnector::unknownServerText(server));
        return ExitUsage;
    }
    if (const auto *post = std::get_if<PostCommand>(&invocation->command)) {
        QFile input;
        (void)input.open(stdin, QIODevice::ReadOnly);
        const Result<PostPlan> plan = PostPlan::read(*post, core.formatInForce().format(), &input);
        if (!plan) {
            console.notice(u"quorvane: "_s + plan.errorString());
            return ExitUsage;
        }
        if (post->dryRun) {
            PostPlan shown = *plan;
            shown.cancelLock = post->cancelLock && core.preferences().cancelLock();
            console.text(QString::fromUtf8(shown.dryRunText()));
            return ExitAllPosted;
        }
        if (plan->spamScore() > SpamScoreLimit && !post->yes) {
            console.notice(u"quorvane: "_s + RunTexts::scoreRefusal(plan->spamScoreText()));
            return ExitUsage;
        }
        session.setPlan(*plan, post->intervalSeconds.value_or(core.preferences().postInterval()));
        session.setMessageIdDomain(post->messageIdDomain.isEmpty() ? core.preferences().messageIdDomain()
                                                                   : post->messageIdDomain);
    } else if (const auto *resume = std::get_if<ResumeCommand>(&invocation->command)) {
        // One resume at a time, whatever the timing: the lock is taken before any journal is read
        // and held until the process ends.
        Result<std::unique_ptr<ResumeLock>> lock = ResumeLock::take(dataFolder.path());
        if (!lock) {
            console.notice(u"quorvane: "_s + lock.errorString());
            return ExitUsage;
        }
        resumeLock = std::move(lock).value();
        const std::optional<RunState> run = runToResume(dataFolder, resume->server, console);
        if (!run) {
            console.notice(
                resume->server.isEmpty()
                    ? QCoreApplication::translate("CommandLineProgram", "Nothing to resume: no unfinished run.")
                    : QCoreApplication::translate("CommandLineProgram", "Nothing to resume: no unfinished run to %1.")
                          .arg(resume->server));
            return ExitAllPosted;
        }
        // A journal is asked about as a new run of the same groups would be.
        const int perArticle = run->article.groupsPerArticle;
        const PostingMode mode = perArticle > 1 ? PostingMode::Crosspost : PostingMode::Separately;
        const qsizetype groups = run->groups.size();
        if (const double score = breidbartIndex(mode, perArticle, groups); score > SpamScoreLimit && !resume->yes) {
            const qsizetype articles = (groups + perArticle - 1) / std::max(1, perArticle);
            console.notice(u"quorvane: "_s + RunTexts::scoreRefusal(PostPlan::spamScoreText(score, articles, groups)));
            return ExitUsage;
        }
        // The run goes on with the stored server (on --port when given), never with what the journal says.
        const QString &host = run->article.server.host;
        ServerProfile stored = LogonStore(core.settings(), PasswordProtector()).profile(host);
        stored.port = resume->port.value_or(stored.port);
        const Result<void> sameServer =
            checkResumedServer(run->article.server, ServerConnector::isStored(host, core.servers()), stored);
        if (!sameServer) {
            console.notice(u"quorvane: "_s + sameServer.errorString());
            return ExitUsage;
        }
        console.notice(
            QCoreApplication::translate("CommandLineProgram",
                                        "Resuming the run to %1 group(s) on %2: %3 posted, %4 failed, %5 left.")
                .arg(run->groups.size())
                .arg(run->article.server.host)
                .arg(run->count(GroupOutcome::State::Posted))
                .arg(run->count(GroupOutcome::State::Failed))
                .arg(run->groupsLeft().size() + run->unknown().size()));
        session.setRun(*run);
        session.setMessageIdDomain(resume->messageIdDomain.isEmpty() ? core.preferences().messageIdDomain()
                                                                     : resume->messageIdDomain);
        server = run->article.server.host;
    } else if (std::holds_alternative<WithdrawCommand>(invocation->command) ||
               std::holds_alternative<SupersedeCommand>(invocation->command)) {
        QFile input;
        (void)input.open(stdin, QIODevice::ReadOnly);
        const bool interactive = ::isatty(STDIN_FILENO) != 0;
        const auto *withdraw = std::get_if<WithdrawCommand>(&invocation->command);
        const Result<TakeBackRequest> request =
            withdraw ? TakeBackCommands::prepareWithdraw(*withdraw, dataFolder, console, &input, interactive)
                     : TakeBackCommands::prepareSupersede(std::get<SupersedeCommand>(invocation->command), dataFolder,
                                                          console, &input, interactive);
        if (!request) {
            console.notice(u"quorvane: "_s + request.errorString());
            return ExitUsage;
        }
        session.setTakeBack(*request);
        server = request->start.original.server.host;
    } else if (const auto *check = std::get_if<CheckCommand>(&invocation->command)) {
        const Result<PastRun> run = RunHistory(dataFolder.path()).run(check->run);
        if (!run) {
            console.notice(u"quorvane: "_s + run.errorString());
            return ExitUsage;
        }
        if (run->postedArticles().isEmpty()) {
            console.notice(u"quorvane: "_s + QCoreApplication::translate(
                                                 "CommandLineProgram",
                                                 "The server took no article of the run %1: there is nothing to check.")
                                                 .arg(run->id));
            return ExitUsage;
        }
        session.setCheck(*run);
        if (server.isEmpty())
            server = run->state.article.server.host;
    }
    session.start(invocation->command, server);
    return QCoreApplication::exec();
}

} // namespace Quorvane::Cli
