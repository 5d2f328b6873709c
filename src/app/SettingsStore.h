#pragma once

#include "SettingsTable.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace Quorvane {

/**
 * @short The per-user settings store: string values addressed by section and key.
 *
 * Section and key names match without regard to letter case; the spelling written first is the one
 * kept in the file. Any text may be a section name (server names hold dots, blanks and slashes), and
 * it reads back exactly as written. Values are kept exactly. A read of a missing entry gives the
 * default. The empty section name is not an address: reads give the default, writes store nothing.
 *
 * Every write reaches the file at once.
 */
class SettingsStore
{
public:
    /** The store kept in the INI file @p iniPath (created on the first write). */
    explicit SettingsStore(const QString &iniPath);
    ~SettingsStore();

    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    /** The per-user file: ~/.config/Quorvane/Quorvane.conf, moved by XDG_CONFIG_HOME. */
    static QString defaultPath();

    QString get(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    void save(const QString &section, const QString &key, const QString &value);
    bool contains(const QString &section, const QString &key) const;

    /** The entry of the settings table at @p address, or its default. */
    QString get(const SettingAddress &address) const;
    void save(const SettingAddress &address, const QString &value);

    QString fileName() const;

private:
    QString storedSection(const QString &section) const;
    QString storedKey(const QString &storedSection, const QString &key) const;

    std::unique_ptr<QSettings> m_settings;
};

} // namespace Quorvane
