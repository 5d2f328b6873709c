#pragma once

#include "Result.h"
#include "SettingsTable.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace Quorvane {

/**
 * @short The per-user settings store: string values addressed by section and key.
 *
 * Section and key names match without regard to letter case; the spelling written first is the one
 * kept in the file. Any text may be a section name (server names hold dots, blanks and slashes), and
 * it reads back exactly as written (a byte of a name that is not UTF-8, held as U+DC80..U+DCFF, and a
 * section spelled "general" in any letter case included). Values are kept exactly, a byte-order mark
 * and such bytes included; a value with half of a surrogate pair that stands for no byte is refused
 * (saveFailed(), saying so). A read of a missing entry gives the
 * default. The empty section name is not an address: reads give the default, writes store nothing.
 *
 * The file keeps QSettings' INI format, but it is never written by QSettings itself: QSettings works
 * on a private copy in a temporary folder, and each save checks that copy (it must read back with
 * every entry the store holds) and puts it in place through AtomicFile. So a full disk or a failed
 * write leaves the earlier file whole, and the failure is reported, naming the file and the reason.
 * A change made to the file by another store (or program) is read before the next read or save.
 * The file is written with mode 0600, its folder created with mode 0700; a file that is a symbolic
 * link is written at the link's target.
 *
 * Every save reaches the file at once; a save that fails emits saveFailed().
 */
class SettingsStore : public QObject
{
    Q_OBJECT

public:
    /** The store kept in the INI file @p iniPath (created on the first write). */
    explicit SettingsStore(const QString &iniPath, QObject *parent = nullptr);
    ~SettingsStore() override;

    /** The per-user file: ~/.config/Quorvane/Quorvane.conf, moved by XDG_CONFIG_HOME. */
    static QString defaultPath();

    QString get(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    /**
     * Stores @p value and writes the file. When the file cannot be written, saveFailed() is emitted
     * and the store goes back to what the file holds.
     */
    void save(const QString &section, const QString &key, const QString &value);
    bool contains(const QString &section, const QString &key) const;
    /**
     * Removes @p section with every entry in it and writes the file; saveFailed() when it cannot be
     * written (the store then goes back to what the file holds).
     */
    void removeSection(const QString &section);

    /** The entry of the settings table at @p address, or its default. */
    QString get(const SettingAddress &address) const;
    void save(const SettingAddress &address, const QString &value);

    QString fileName() const { return m_path; }

signals:
    /** A save could not be written; @p message names the file and the reason. */
    void saveFailed(const QString &message);
    /** A save reached the file. */
    void saved();

private:
    /** Identifies one version of the file on disk. */
    struct FileStamp
    {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const FileStamp &) const = default;
    };
    static FileStamp stampOf(const QString &path);

    /** Reads the file again when it is not the version last read or written, or was not read whole. */
    void loadIfChanged() const;
    void load() const;
    Result<void> writeFile();
    QString scratchFile(const QString &stem) const;

    QString storedSection(const QString &section) const;
    QString storedKey(const QString &storedSection, const QString &key) const;

    QString m_path;
    QTemporaryDir m_scratch;
    mutable std::unique_ptr<QSettings> m_settings;
    mutable FileStamp m_loaded;
    mutable int m_generation = 0;
    /** Why the file could not be read into the private copy; saves are refused then. */
    mutable std::optional<Problem> m_loadProblem;
};

} // namespace Quorvane
