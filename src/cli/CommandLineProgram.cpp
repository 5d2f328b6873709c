#include "cli/CommandLineProgram.h"

#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/DownloadCommandRunner.h"
#include "cli/PostCommandRunner.h"
#include "cli/PostPlan.h"
#include "cli/ServerConnector.h"
#include "groups/GroupListFormat.h"
#include "nntp/NntpSession.h"
#include "platform/PasswordKeyFile.h"
#include "platform/PasswordKeyLoader.h"
#include "platform/TerminationSignals.h"
#include "posting/Crosspost.h"
#include "posting/RunRecovery.h"
#include "posting/RunState.h"
#include "program/DownloadJob.h"
#include "program/ProgramCore.h"
#include "program/RunTexts.h"
#include "servers/LogonStore.h"
#include "servers/ServerList.h"

#include <optional>

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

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
    return {};
}

/**
 * The running command: fetches the password key when the server's password is stored protected,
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
                end(ExitInterrupted, u"Interrupted."_s);
        });
    }

    /**
     * Starts @p command for @p server (resume: the server of the run); the event loop's exit code
     * becomes the exit status.
     */
    void start(const Command &command, const QString &server)
    {
        const LogonStore withoutKey(m_core.settings(), PasswordProtector());
        const bool needsKey = !withoutKey.user(server).isEmpty() &&
                              PasswordProtector::isProtected(withoutKey.profile(server).storedPassword);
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
        if (std::holds_alternative<ResumeCommand>(command)) {
            choice.name = m_resumed.article.server.host;
            choice.port = m_resumed.article.server.port;
            choice.security = m_resumed.article.server.security;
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
        m_posting = new PostCommandRunner(m_session, m_connector, m_console, m_core.dataFolder(), this);
        connect(m_posting, &PostCommandRunner::finished, this, &CommandSession::closeThenEnd);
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
    PostPlan m_plan;
    int m_intervalSeconds = 0;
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
        console.notice(u"%1 more unfinished run(s) wait; run \"quorvane resume\" again for them."_s.arg(others));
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
            console.text(QString::fromUtf8(plan->dryRunText()));
            return ExitAllPosted;
        }
        if (plan->spamScore() > SpamScoreLimit && !post->yes) {
            console.notice(u"quorvane: "_s + RunTexts::scoreRefusal(plan->spamScoreText()));
            return ExitUsage;
        }
        session.setPlan(*plan, post->intervalSeconds.value_or(core.preferences().postInterval()));
    } else if (const auto *resume = std::get_if<ResumeCommand>(&invocation->command)) {
        const std::optional<RunState> run = runToResume(dataFolder, resume->server, console);
        if (!run) {
            console.notice(u"Nothing to resume: no unfinished run"_s +
                           (resume->server.isEmpty() ? QString() : u" to "_s + resume->server) + u'.');
            return ExitAllPosted;
        }
        console.notice(
            u"Resuming the run to %1 group(s) on %2: %3 posted, %4 failed, %5 left."_s.arg(run->groups.size())
                .arg(run->article.server.host)
                .arg(run->count(GroupOutcome::State::Posted))
                .arg(run->count(GroupOutcome::State::Failed))
                .arg(run->groupsLeft().size() + run->unknown().size()));
        session.setRun(*run);
        server = run->article.server.host;
    }
    session.start(invocation->command, server);
    return QCoreApplication::exec();
}

} // namespace Quorvane::Cli
