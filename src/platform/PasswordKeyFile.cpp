/*
 * Reads, checks and creates the per-user file holding the raw password key. read() refuses a file
 * that is owned by someone else, open to group or others, unreadable or not exactly keySize bytes,
 * each with a one-line message built by refused(). create() makes a new file with owner-only mode
 * and never replaces one. readOrCreate() combines them and copes with another instance creating
 * the file at the same moment.
 */
#include "PasswordKeyFile.h"

#include "PasswordProtector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Any of these bits, execute included, makes read() refuse the file.
constexpr QFileDevice::Permissions groupOrOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                   QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                   QFileDevice::WriteOther | QFileDevice::ExeOther;

KeyFileResult refused(const QString &path, const QString &why)
{
    return {{}, u"The password key file %1 %2 and is not used."_s.arg(QDir::toNativeSeparators(path), why), false};
}

} // namespace

PasswordKeyFile::PasswordKeyFile(const QString &path)
    : m_path(path)
{
}

QString PasswordKeyFile::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/password.key"_s;
}

bool PasswordKeyFile::exists() const
{
    return QFileInfo::exists(m_path);
}

KeyFileResult PasswordKeyFile::read() const
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return {};
    if (info.ownerId() != uint(::geteuid()))
        return refused(m_path, u"belongs to another user"_s);
    if (info.permissions() & groupOrOthers)
        return refused(m_path, u"can be read or changed by other users (it must have mode 0600)"_s);
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(m_path, u"cannot be read (%1)"_s.arg(file.errorString()));
    // One byte more than the key is asked for, so an overlong file shows up: a 33-byte file reads
    // 33 bytes and is refused as damaged, and so is a 31-byte one.
    const QByteArray key = file.read(PasswordProtector::keySize + 1);
    if (key.size() != PasswordProtector::keySize)
        return refused(m_path, u"is damaged"_s);
    return {key, {}, false};
}

KeyFileResult PasswordKeyFile::create(const QByteArray &key) const
{
    if (key.size() != PasswordProtector::keySize)
        return {{}, u"No password key could be made."_s, false};
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return {{},
                u"The folder %1 for the password key file cannot be created."_s.arg(QDir::toNativeSeparators(folder)),
                false};
    // NewOnly with the permissions creates the file with mode 0600 in one step: there is no moment in
    // which another user could open it, and an existing file is never overwritten.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
        return {{},
                u"The password key file %1 cannot be created (%2)."_s.arg(QDir::toNativeSeparators(m_path),
                                                                          file.errorString()),
                false};
    // fsync makes the key durable before anything is protected with it. On any failure the partial
    // file is removed, since read() would otherwise refuse it as damaged on the next start.
    if (file.write(key) != key.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        const QString why = file.errorString();
        file.close();
        file.remove();
        return {{},
                u"The password key file %1 cannot be written (%2)."_s.arg(QDir::toNativeSeparators(m_path), why),
                false};
    }
    return {key, {}, true};
}

KeyFileResult PasswordKeyFile::readOrCreate() const
{
    if (exists())
        return read();
    KeyFileResult made = create(PasswordProtector::newKey());
    // create() fails on an existing file because of NewOnly, so a file that appears between
    // exists() and create() is read instead of reported as an error.
    if (!made.ok() && exists())
        return read(); // another instance created it first
    return made;
}

} // namespace Quorvane
