/*
 * Works out which system information program to run from a key-value source and starts it through
 * a replaceable starter. systemSource() builds the production source: the system INI file only
 * when isTrustedFile() accepts it, plus defaults taken from PATH and /usr/bin. start() then tries
 * the configured path first and the folder second.
 */
#include "SystemInfoLauncher.h"

#include "IniKeyValueSource.h"
#include "KeyValueLookup.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

const QString SystemInfoLauncher::pathKey = u"SystemInformation"_s;
const QString SystemInfoLauncher::pathValueName = u"Path"_s;
const QString SystemInfoLauncher::folderKey = u"SystemInformationLocation"_s;
const QString SystemInfoLauncher::folderValueName = u"Folder"_s;

QString SystemInfoLauncher::toolFileName()
{
    return u"hardinfo"_s;
}

QStringList SystemInfoLauncher::defaultToolNames()
{
    return {u"hardinfo"_s, u"kinfocenter"_s, u"gnome-system-monitor"_s};
}

QString SystemInfoLauncher::systemIniPath()
{
    return QSettings(QSettings::IniFormat, QSettings::SystemScope, u"Quorvane"_s, u"SystemInformation"_s).fileName();
}

bool SystemInfoLauncher::isTrustedFile(const QString &path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // stat follows symbolic links, so these checks apply to the file a link points to.
    const bool ownerTrusted = info.st_uid == 0 || info.st_uid == ::geteuid();
    return S_ISREG(info.st_mode) && ownerTrusted && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::unique_ptr<KeyValueSource> SystemInfoLauncher::systemSource(const QString &iniPath)
{
    // An untrusted or missing file gives a source made without a path, leaving only the defaults
    // set below.
    auto source =
        isTrustedFile(iniPath) ? std::make_unique<IniKeyValueSource>(iniPath) : std::make_unique<IniKeyValueSource>();
    // Only the first tool found becomes the default; with none on PATH, lookup 1 has no default.
    for (const QString &name : defaultToolNames()) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty()) {
            source->setDefault(pathKey, pathValueName, found);
            break;
        }
    }
    source->setDefault(folderKey, folderValueName, u"/usr/bin"_s);
    return source;
}

SystemInfoLauncher::Starter SystemInfoLauncher::detachedStarter()
{
    return [](const QString &program) { return QProcess::startDetached(program, {}); };
}

SystemInfoLauncher::SystemInfoLauncher(const KeyValueSource &source, Starter starter)
    : m_source(source)
    , m_starter(std::move(starter))
{
}

bool SystemInfoLauncher::start() const
{
    // Once lookup 1 gives a path, the starter's result is final: a failed start does not fall
    // through to the folder lookup.
    if (const Result<QString> path = getKeyValue(m_source, pathKey, pathValueName); path)
        return m_starter(*path);

    if (const Result<QString> folder = getKeyValue(m_source, folderKey, folderValueName); folder) {
        // With the default folder this is /usr/bin/hardinfo.
        const QString tool = *folder + u'/' + toolFileName();
        if (QFileInfo::exists(tool))
            return m_starter(tool);
    }
    return false;
}

} // namespace Quorvane
