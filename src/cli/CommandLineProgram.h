#pragma once

#include <QStringList>

namespace Quorvane::Cli {

/**
 * Runs the command-line mode for @p arguments (program name first) inside an existing
 * QCoreApplication, and returns the exit status. Reads the same settings, data folder, server list,
 * accounts and trusted certificates as the window; never opens a window or a keyring prompt.
 */
int runCommandLine(const QStringList &arguments);

} // namespace Quorvane::Cli
