#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Quorvane {

class KeyValueSource;

/**
 * @short Finds and starts the desktop's system information tool.
 *
 * Two lookups, in this order:
 *  1. key "SystemInformation", value "Path": the full path of the tool, started as it is (no check
 *     that the file exists);
 *  2. key "SystemInformationLocation", value "Folder": a folder; the tool is that folder, "/" and
 *     toolFileName(), started only when that file exists.
 * start() reports false when neither lookup leads to a started program; the caller then tells the
 * user that system information is unavailable. The program is started detached, never through a
 * shell: the looked-up text is the program path and nothing else.
 *
 * Production values come from systemSource(): the system-wide INI file (for example
 * /etc/xdg/Quorvane/SystemInformation.ini) with built-in defaults: the first of
 * defaultToolNames() found on PATH for lookup 1, and /usr/bin for lookup 2. The file names a
 * program to run, so it is read only when isTrustedFile() holds for it; otherwise only the
 * defaults count.
 */
class SystemInfoLauncher
{
public:
    /** Starts @p program detached with no arguments; true when it started. */
    using Starter = std::function<bool(const QString &program)>;

    static const QString pathKey;
    static const QString pathValueName;
    static const QString folderKey;
    static const QString folderValueName;

    /** The file name lookup 2 appends to its folder. */
    static QString toolFileName();
    /** The tools looked for on PATH, best first, when lookup 1 is not configured. */
    static QStringList defaultToolNames();

    /** The system-wide settings file of the lookups (system scope, INI format). */
    static QString systemIniPath();
    /**
     * True when @p path may name the program to run: a regular file (or a link to one) owned by
     * root or by the user running the program, and writable by no one else (neither group nor
     * others). Anyone else who could write it could make the program start what they like.
     */
    static bool isTrustedFile(const QString &path);
    /** The lookups as installed: @p iniPath (when trusted) with the built-in defaults. */
    static std::unique_ptr<KeyValueSource> systemSource(const QString &iniPath = systemIniPath());
    /** QProcess::startDetached with no arguments. */
    static Starter detachedStarter();

    /** Uses @p source for the lookups (it must outlive the launcher) and @p starter to start. */
    explicit SystemInfoLauncher(const KeyValueSource &source, Starter starter = detachedStarter());

    /** Runs the lookups and starts the tool; false when the user must be told it is unavailable. */
    bool start() const;

private:
    const KeyValueSource &m_source;
    Starter m_starter;
};

} // namespace Quorvane
