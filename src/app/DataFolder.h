#pragma once

#include <QString>
#include <QStringList>

namespace Quorvane {

/**
 * @short Where the program's data files live.
 *
 * The program folder (the executable's folder) when it is writable, as in a build tree or a
 * portable install; otherwise the per-user data folder (~/.local/share/Quorvane). A
 * "--data-dir DIR" argument names the folder explicitly. The folder is created when missing.
 */
class DataFolder
{
public:
    /** Resolves the folder from the command line @p arguments (argv, program name first). */
    static DataFolder fromArguments(const QStringList &arguments);
    /** A data folder at @p path, created when missing. */
    explicit DataFolder(const QString &path);

    QString path() const { return m_path; }
    /** The folder, a path separator and @p fileName. */
    QString filePath(const QString &fileName) const;

    QString serverListFile() const;
    QString reportFile() const;

    /**
     * The user manual: "help/Quorvane.html" beside the program in a build tree or a portable
     * install, or in the installed share folder (../share/quorvane/help/) otherwise.
     */
    static QString manualFile();

private:
    QString m_path;
};

} // namespace Quorvane
