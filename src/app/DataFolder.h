#pragma once

#include "Result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Quorvane {

/**
 * @short Where the program's data files live: the server list, the group caches and the report.
 *
 * The per-user data folder (~/.local/share/Quorvane, moved by XDG_DATA_HOME) wherever the program is
 * installed. The program folder (the executable's folder) only for a build tree or a portable copy,
 * which the file "quorvane.portable" beside the executable marks (the build writes it). A
 * "--data-dir DIR" argument names the folder explicitly. A missing folder is created, private to
 * the user (mode 0700).
 */
class DataFolder
{
public:
    /** The name of the file that marks a program folder as a portable copy. */
    static QString portableMarkerName();

    /** Resolves the folder from the command line @p arguments (argv, program name first). */
    static DataFolder fromArguments(const QStringList &arguments);
    /**
     * The folder fromArguments() chooses, for a program in @p programFolder and the per-user data
     * folder @p userDataFolder; nothing is created.
     */
    static QString choosePath(const QStringList &arguments, const QString &programFolder,
                              const QString &userDataFolder);
    /** A data folder at @p path, created when missing. */
    explicit DataFolder(const QString &path);

    QString path() const { return m_path; }
    /** The folder, a path separator and @p fileName. */
    QString filePath(const QString &fileName) const;

    QString serverListFile() const;
    QString reportFile() const;
    /**
     * The group cache file of the server @p serverName: "NAME.dat" in the folder. A name that
     * cannot name a file gives a Problem: an empty name, "." or "..", a slash, a NUL, or a name too
     * long for a file name once ".dat" and the suffix of a file being written are added.
     */
    Result<QString> groupCacheFile(const QString &serverName) const;
    /**
     * The file of the group descriptions of the server @p serverName: "NAME.dsc" beside its group
     * cache file, by the same name rule (a name gives both files or neither).
     */
    Result<QString> groupDescriptionsFile(const QString &serverName) const;
    /**
     * The name that the files of the server @p serverName are named after, or nothing when the name
     * cannot name a file. A name in valid Unicode is kept as it is, save that a '%' followed by two
     * hex digits becomes "%25"; a byte that is not UTF-8 (U+DC80..U+DCFF, see TextLines) becomes %XX.
     * So two names never share a file, and the length limit counts the bytes the file system sees.
     */
    static std::optional<QString> fileStem(const QString &serverName);

    /** True when others can create or replace files in the folder (see isWritableByOthers()). */
    bool isWritableByOthers() const;

    /**
     * The user manual: "help/Quorvane.html" beside the program in a build tree or a portable
     * install, or in the installed share folder (../share/quorvane/help/) otherwise.
     */
    static QString manualFile();

private:
    /** "NAME" + @p suffix in the folder, or the Problem that the name cannot name a file. */
    Result<QString> serverFile(const QString &serverName, const QString &suffix) const;

    QString m_path;
};

} // namespace Quorvane
