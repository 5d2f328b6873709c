#pragma once

#include "app/DataFolder.h"
#include "app/Result.h"
#include "program/Preferences.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Quorvane {

class FormatInForce;
class NntpSession;
class NntpSocket;
class ServerList;
class SettingsStore;

/**
 * @short The program's state from start to exit, shared by every front end: the settings and
 * their typed preferences, the data folder, the group list format in force and the server list.
 * It has no widgets.
 *
 * startUp() puts the stored settings in order (a missing format becomes "AllGroups", a missing
 * interval the shortest one), puts the stored format in force and reads the server list.
 * shutDown() writes the server list back; it runs once, however often it is asked for.
 */
class ProgramCore : public QObject
{
    Q_OBJECT

public:
    ProgramCore(SettingsStore &store, const DataFolder &dataFolder, QObject *parent = nullptr);
    ~ProgramCore() override;

    SettingsStore &settings() const { return m_store; }
    Preferences &preferences() { return m_preferences; }
    const Preferences &preferences() const { return m_preferences; }
    const DataFolder &dataFolder() const { return m_dataFolder; }
    FormatInForce &formatInForce() const { return *m_format; }
    ServerList &servers() const { return *m_servers; }

    void startUp();
    Result<void> shutDown();

    /**
     * A session to a news server over @p socket (taken over; null: a socket that can speak TLS),
     * waiting for each reply as long as the preferences say.
     */
    NntpSession *newSession(NntpSocket *socket, QObject *parent) const;

    /** The text for the format label when a format is in force after startUp(). */
    std::optional<QString> formatLabel() const { return m_formatLabel; }

private:
    SettingsStore &m_store;
    Preferences m_preferences;
    DataFolder m_dataFolder;
    FormatInForce *m_format;
    ServerList *m_servers;
    std::optional<QString> m_formatLabel;
    bool m_shutDown = false;
};

} // namespace Quorvane
