#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

bool isWritableFolder(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    // Permission bits alone do not tell (read-only mounts, root); try to create a file.
    QTemporaryFile probe(path + u"/.quorvane-write-test-XXXXXX"_s);
    return probe.open();
}

} // namespace

DataFolder::DataFolder(const QString &path)
    : m_path(QDir::cleanPath(QDir(path).absolutePath()))
{
    QDir().mkpath(m_path);
}

DataFolder DataFolder::fromArguments(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == u"--data-dir" && i + 1 < arguments.size())
            return DataFolder(arguments.at(i + 1));
        if (arg.startsWith(u"--data-dir="))
            return DataFolder(arg.mid(qsizetype(sizeof("--data-dir=") - 1)));
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (isWritableFolder(programFolder))
        return DataFolder(programFolder);
    return DataFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString DataFolder::filePath(const QString &fileName) const
{
    return m_path + u'/' + fileName;
}

QString DataFolder::serverListFile() const
{
    return filePath(u"server.txt"_s);
}

QString DataFolder::reportFile() const
{
    return filePath(u"log.txt"_s);
}

QString DataFolder::manualFile()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString besideProgram = programFolder + u"/help/Quorvane.html"_s;
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    return QDir::cleanPath(programFolder + u"/../share/quorvane/help/Quorvane.html"_s);
}

} // namespace Quorvane
