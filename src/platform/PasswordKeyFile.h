#pragma once

#include <QByteArray>
#include <QString>

namespace Quorvane {

/** A key read from or written to the key file, or why there is none. */
struct KeyFileResult
{
    QByteArray key; ///< PasswordProtector::keySize bytes, or empty
    QString error;  ///< one line for the user when the file exists but is refused or unreadable
    bool created = false;

    bool ok() const { return !key.isEmpty(); }
};

/**
 * @short The per-user key file that holds the password key when no secret service answers.
 *
 * The file holds the raw key bytes, is created with mode 0600 (owner read/write only) and is used
 * only when it still has no permission for group or others and belongs to the user running the
 * program; otherwise it is refused with a message and left alone. A file of the wrong size is refused
 * too and never overwritten, so a damaged key is not silently replaced. Emits nothing.
 */
class PasswordKeyFile
{
public:
    explicit PasswordKeyFile(const QString &path);

    /** "password.key" in the per-user data folder (QStandardPaths::AppDataLocation). */
    static QString defaultPath();

    QString path() const { return m_path; }
    bool exists() const;

    /** The key in the file; no key and no error when the file does not exist. */
    KeyFileResult read() const;
    /** The key in the file, or a new key written to a new file when there is none. */
    KeyFileResult readOrCreate() const;
    /** Writes @p key to a new file; fails when the file exists already. */
    KeyFileResult create(const QByteArray &key) const;

private:
    QString m_path;
};

} // namespace Quorvane
