/*
 * Carries out the "servers" actions on the stored server list and its logon settings. It also
 * reads a password from standard input or from a terminal prompt without echo. run() dispatches to
 * list(), remove() or storeAccount(). storeAccount() checks the name and account and reads the
 * password before store() changes anything. With --key-file the password is stored at once.
 * Otherwise a PasswordKeyLoader fetches the per-user key later: run() returns no status, and the
 * loader's handler stores the password and ends the event loop with the status.
 */
#include "cli/ServerCommands.h"

#include "app/SettingsStore.h"
#include "cli/Console.h"
#include "platform/PasswordKeyFile.h"
#include "platform/PasswordKeyLoader.h"
#include "program/ProgramCore.h"
#include "servers/LogonStore.h"
#include "servers/ServerList.h"

#include <QCoreApplication>

#include <termios.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Cli {

namespace {

/** How long the keyring may take to hand over the per-user key before the per-user key file is used. */
constexpr int kKeyringWaitMs = 3000;
// readPassword() reads at most one byte past this, so an overlong password can be told apart from
// one of exactly this length.
constexpr qsizetype kMaxPasswordBytes = 1024;

/** Turns the terminal's echo off for as long as it lives (nothing when standard input is no terminal). */
class EchoOff
{
public:
    // When tcgetattr fails (standard input is no terminal), nothing changes and m_active stays
    // false, so the destructor does nothing.
    EchoOff()
    {
        if (::tcgetattr(STDIN_FILENO, &m_saved) != 0)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also discards input received but not yet read, so nothing typed before the
        // prompt ends up in the password.
        m_active = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    // The saved settings are restored only if they were actually changed.
    ~EchoOff()
    {
        if (m_active)
            (void)::tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    termios m_saved{};
    bool m_active = false;
};

// A value outside the three cases gives an empty string.
QString securityName(Security security)
{
    switch (security) {
    case Security::None:
        return QCoreApplication::translate("Quorvane::Cli::ServerCommands", "no encryption");
    case Security::Tls:
        return u"TLS"_s;
    case Security::StartTls:
        return u"STARTTLS"_s;
    }
    return {};
}

} // namespace

Result<QString> readPassword(const QString &prompt)
{
    // Only a terminal gets the prompt and the echo turned off; piped input is read without a
    // prompt.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    QByteArray line;
    {
        // EchoOff restores the echo in its destructor, so every way out of this block, the
        // read-error return included, turns it back on.
        std::optional<EchoOff> echoOff;
        if (terminal) {
            const QByteArray shown = prompt.toUtf8();
            (void)!::write(STDERR_FILENO, shown.constData(), size_t(shown.size()));
            echoOff.emplace();
        }
        char c = 0;
        ssize_t got = 0;
        // Reads one byte at a time, so nothing past the first line end is consumed. The loop stops
        // at a line end, end of input, a read error, or once the line has 1025 bytes, which the
        // length check below then refuses.
        while ((got = ::read(STDIN_FILENO, &c, 1)) == 1 && c != '\n' && line.size() <= kMaxPasswordBytes)
            line.append(c);
        // The typed newline was not echoed, so one is written to keep the next output on its own
        // line.
        if (terminal)
            (void)!::write(STDERR_FILENO, "\n", 1);
        if (got < 0)
            return Problem{QCoreApplication::translate("Quorvane::Cli::ServerCommands",
                                                       "The password could not be read from standard input.")};
    }
    // A CRLF line end leaves a carriage return, which is dropped before the length check; 1024
    // bytes followed by CR still pass.
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.size() > kMaxPasswordBytes)
        return Problem{
            QCoreApplication::translate("Quorvane::Cli::ServerCommands", "The password is longer than 1024 bytes.")};
    const QString password = QString::fromUtf8(line);
    if (password.isEmpty())
        return Problem{QCoreApplication::translate(
            "Quorvane::Cli::ServerCommands",
            "No password was given (it is read from standard input, or asked for on a terminal).")};
    // Other_Control covers the C0 and C1 control characters, a tab or an escape among them.
    if (std::any_of(password.cbegin(), password.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return Problem{
            QCoreApplication::translate("Quorvane::Cli::ServerCommands", "The password holds a control character.")};
    return password;
}

ServerCommands::ServerCommands(ProgramCore &core, Console &console, QObject *parent)
    : QObject(parent)
    , m_core(core)
    , m_console(console)
{
}

// Add and SetPassword share storeAccount(), the only action that can return no status.
std::optional<int> ServerCommands::run(const ServersCommand &command)
{
    switch (command.action) {
    case ServersCommand::Action::List:
        return list();
    case ServersCommand::Action::Remove:
        return remove(command.name);
    case ServersCommand::Action::Add:
    case ServersCommand::Action::SetPassword:
        return storeAccount(command);
    }
    return ExitUsage;
}

int ServerCommands::fail(int status, const QString &message)
{
    m_console.error(message);
    return status;
}

int ServerCommands::list()
{
    const QStringList names = m_core.servers().names();
    if (names.isEmpty()) {
        m_console.notice(tr("No server is stored; add one with \"quorvane servers add HOST\"."));
        return ExitAllPosted;
    }
    const LogonStore logons(m_core.settings(), PasswordProtector());
    for (const QString &name : names) {
        const QString user = logons.user(name);
        m_console.fields({name, user.isEmpty() ? u"no account"_s : u"account "_s + user});
    }
    return ExitAllPosted;
}

int ServerCommands::remove(const QString &name)
{
    ServerList &servers = m_core.servers();
    // Removal needs the exact name, while the check below ignores case before the account is
    // forgotten.
    const int index = int(servers.names().indexOf(name));
    if (index < 0)
        return fail(ExitUsage, tr("Unknown server \"%1\": \"quorvane servers\" lists the stored ones.").arg(name));
    if (const Result<void> removed = servers.removeAt(index); !removed)
        return fail(ExitUsage, removed.errorString());
    // The account and password go with the server, unless the same name is still listed (as in the window).
    if (!servers.names().contains(name, Qt::CaseInsensitive))
        LogonStore(m_core.settings(), PasswordProtector()).forget(name);
    m_console.note(tr("Removed the server %1 with its account and stored password.").arg(name));
    return ExitAllPosted;
}

std::optional<int> ServerCommands::storeAccount(const ServersCommand &command)
{
    const bool adding = command.action == ServersCommand::Action::Add;
    // Adding refuses a name that differs only in case from a stored one; set-password needs the
    // exact name.
    const bool stored =
        m_core.servers().names().contains(command.name, adding ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (adding && stored)
        return fail(ExitUsage, tr("The server %1 is stored already; \"quorvane servers remove %1\" removes it, "
                                  "\"quorvane servers set-password %1\" changes its password.")
                                   .arg(command.name));
    if (!adding && !stored)
        return fail(ExitUsage,
                    tr("Unknown server \"%1\": \"quorvane servers\" lists the stored ones.").arg(command.name));
    // Without --user, the stored account is used. set-password needs an account from one of the
    // two. Adding with no account stores the server and reads no password.
    const QString user =
        command.user.isEmpty() ? LogonStore(m_core.settings(), PasswordProtector()).user(command.name) : command.user;
    if (!adding && user.isEmpty())
        return fail(ExitUsage, tr("The server %1 has no account: give it with --user NAME.").arg(command.name));
    if (user.isEmpty())
        return store(command, QString(), PasswordProtector());

    const Result<QString> password = readPassword(tr("Password for %1 on %2: ").arg(user, command.name));
    if (!password)
        return fail(ExitUsage, password.errorString());
    // The key file is read or created before anything is written, so a refused file leaves the
    // settings as they were. store() then uses storePasswordWithKeyFile().
    if (!command.keyFile.isEmpty()) {
        // A refused key file changes nothing.
        if (const KeyFileResult key = PasswordKeyFile(command.keyFile).readOrCreate(); !key.ok())
            return fail(ExitUsage, key.error);
        return store(command, *password, PasswordProtector());
    }

    // The loader is parented to this object. The handler holds its own copies of the command and
    // the password, because it runs after this call has returned.
    auto *loader = new PasswordKeyLoader(PasswordKeyLoader::defaultService(), PasswordKeyFile::defaultPath(), this);
    loader->setTimeout(kKeyringWaitMs);
    connect(loader, &PasswordKeyLoader::finished, this,
            [this, command, password = *password](const PasswordKeyResult &key) {
                if (!key.message.isEmpty())
                    m_console.notice(key.message);
                m_console.step(key.source == PasswordKeySource::Keychain
                                   ? tr("The password key is in the desktop's keyring.")
                                   : tr("The password key is in the file %1.").arg(PasswordKeyFile::defaultPath()));
                // Without a usable key nothing is stored, not even a server being added.
                const int status = key.protector.canProtect()
                                       ? store(command, password, key.protector)
                                       : fail(ExitUsage, tr("The password was not stored: there is "
                                                            "no password key to protect it with."));
                // The exit is queued, so it takes effect after the handler returns; because run()
                // gave no status, this becomes the program's exit code.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
            });
    loader->start();
    return std::nullopt;
}

int ServerCommands::store(const ServersCommand &command, const QString &password, const PasswordProtector &protector)
{
    const QString &name = command.name;
    LogonStore logons(m_core.settings(), protector);
    const bool adding = command.action == ServersCommand::Action::Add;
    // Only adding writes the server and its name, plus the security and port when they were given.
    if (adding) {
        if (const Result<void> added = m_core.servers().add(name); !added)
            return fail(ExitUsage, added.errorString());
        logons.storeServerName(name);
        if (command.security)
            logons.storeSecurity(name, *command.security);
        if (command.port)
            logons.storePort(name, *command.port);
    }
    if (!command.user.isEmpty())
        logons.storeUser(name, command.user);
    // An empty password, as when adding with no account, stores no password.
    if (!password.isEmpty()) {
        const Result<void> kept = command.keyFile.isEmpty()
                                      ? logons.storePassword(name, password)
                                      : logons.storePasswordWithKeyFile(name, password, command.keyFile);
        if (!kept)
            return fail(ExitUsage, kept.errorString());
    }
    // The message uses the profile as read back, so the port and security it reports are the ones
    // now in the settings.
    const ServerProfile profile = logons.profile(name);
    QString done =
        adding ? tr("Added the server %1: port %2, %3").arg(name).arg(profile.port).arg(securityName(profile.security))
               : tr("Stored the password of %1 for %2").arg(profile.user, name);
    if (adding && !profile.user.isEmpty())
        done += tr(", account %1").arg(profile.user);
    if (!command.keyFile.isEmpty() && !password.isEmpty())
        done += tr("; the password opens with the key file %1").arg(logons.passwordKeyFile(name));
    m_console.note(done + u'.');
    return ExitAllPosted;
}

} // namespace Quorvane::Cli
