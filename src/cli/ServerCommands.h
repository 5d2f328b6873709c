#pragma once

#include "cli/CommandLine.h"

#include <QObject>

#include <optional>

namespace Quorvane {
class ProgramCore;
class LogonStore;
class PasswordProtector;
} // namespace Quorvane

namespace Quorvane::Cli {

class Console;

/**
 * @short "quorvane servers" and its actions: lists the stored servers, adds one, removes one with
 * its account, or stores an account's password.
 *
 * A password is read before anything is changed (so a refused or missing one leaves the settings as
 * they were), from standard input, or asked for without echo on a terminal. It is stored protected:
 * with the per-user key (from the desktop's keyring, or the per-user key file when no keyring
 * answers), or with the key in the file given with --key-file, which opens it wherever that file can
 * be read. Writes the same server list and settings as the window.
 */
class ServerCommands : public QObject
{
    Q_OBJECT

public:
    ServerCommands(ProgramCore &core, Console &console, QObject *parent = nullptr);

    /**
     * Runs @p command; gives its exit status, or nothing when it ends later, when the per-user key has
     * arrived (the event loop's exit code is the status then).
     */
    std::optional<int> run(const ServersCommand &command);

private:
    int list();
    int remove(const QString &name);
    std::optional<int> storeAccount(const ServersCommand &command);
    int store(const ServersCommand &command, const QString &password, const PasswordProtector &protector);
    int fail(int status, const QString &message);

    ProgramCore &m_core;
    Console &m_console;
};

/**
 * Reads one password: on a terminal after @p prompt (on standard error) with the echo off, else the
 * first line of standard input. Empty, over 1024 bytes, or holding a control character: a Problem.
 */
Result<QString> readPassword(const QString &prompt);

} // namespace Quorvane::Cli
