#include "DataFolder.h"

#include "ControlEscapes.h"
#include "FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// Every file named after a server ends in a suffix of this many bytes (".dat", ".dsc").
constexpr qsizetype ServerFileSuffixBytes = 4;
// A file name holds at most 255 bytes; a cache is written beside it under its name plus ".XXXXXX"
// (AtomicFile), so the longest usable server name leaves room for the suffix and that.
constexpr qsizetype MaxServerNameBytes = 255 - ServerFileSuffixBytes - 7;

} // namespace

DataFolder::DataFolder(const QString &path)
    : m_path(QDir::cleanPath(QDir(path).absolutePath()))
{
    // A folder that cannot be created shows itself at the first file written there.
    (void)makePrivateFolder(m_path);
}

QString DataFolder::portableMarkerName()
{
    return u"quorvane.portable"_s;
}

QString DataFolder::choosePath(const QStringList &arguments, const QString &programFolder,
                               const QString &userDataFolder)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == u"--data-dir" && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (arg.startsWith(u"--data-dir="))
            return arg.mid(qsizetype(sizeof("--data-dir=") - 1));
    }
    if (!programFolder.isEmpty() && QFileInfo::exists(programFolder + u'/' + portableMarkerName()))
        return programFolder;
    return userDataFolder;
}

DataFolder DataFolder::fromArguments(const QStringList &arguments)
{
    return DataFolder(choosePath(arguments, QCoreApplication::applicationDirPath(),
                                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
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

Result<QString> DataFolder::groupCacheFile(const QString &serverName) const
{
    return serverFile(serverName, u".dat"_s);
}

Result<QString> DataFolder::groupDescriptionsFile(const QString &serverName) const
{
    return serverFile(serverName, u".dsc"_s);
}

namespace {

QString percentByte(uint byte)
{
    return u'%' + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
}

} // namespace

std::optional<QString> DataFolder::fileStem(const QString &serverName)
{
    QString stem;
    stem.reserve(serverName.size());
    for (qsizetype i = 0; i < serverName.size(); ++i) {
        const QChar c = serverName.at(i);
        const bool pairedHigh =
            c.isHighSurrogate() && i + 1 < serverName.size() && serverName.at(i + 1).isLowSurrogate();
        if (pairedHigh) {
            stem += c;
            stem += serverName.at(++i);
        } else if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF) {
            stem += percentByte(c.unicode() - 0xDC00); // a byte that is not UTF-8 (TextLines)
        } else if (c.isSurrogate()) {
            return std::nullopt; // half of a character: no byte stands for it
        } else if (c == u'%' && i + 2 < serverName.size() && isHexDigit(serverName.at(i + 1)) &&
                   isHexDigit(serverName.at(i + 2))) {
            stem += percentByte('%'); // so that "%E9" always means one byte
        } else {
            stem += c;
        }
    }
    const bool unusable = stem.isEmpty() || stem == u"." || stem == u".." || stem.contains(u'/') ||
                          stem.contains(QChar(0)) || stem.toUtf8().size() > MaxServerNameBytes;
    if (unusable)
        return std::nullopt;
    return stem;
}

Result<QString> DataFolder::serverFile(const QString &serverName, const QString &suffix) const
{
    Q_ASSERT(suffix.size() == ServerFileSuffixBytes);
    const std::optional<QString> stem = fileStem(serverName);
    if (!stem) {
        return Problem{
            QCoreApplication::translate(
                "DataFolder", "The server name \"%1\" cannot be used as a file name; the list was not downloaded.")
                .arg(serverName)};
    }
    return filePath(*stem + suffix);
}

bool DataFolder::isWritableByOthers() const
{
    return Quorvane::isWritableByOthers(m_path);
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
