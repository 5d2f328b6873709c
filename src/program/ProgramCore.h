#pragma once

#include "app/DataFolder.h"
#include "app/Result.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace Quorvane {

class FormatInForce;
class ServerList;
class SettingsStore;

/**
 * @short The program's state from start to exit, shared by every front end: the settings, the
 * data folder, the group list format in force and the server list. It has no widgets.
 *
 * startUp() puts the stored settings in order (a missing format becomes "AllGroups", a missing
 * interval the shortest one), puts the stored format in force and reads the server list.
 * shutDown() writes the server list back; it runs once, however often it is asked for.
 */
class ProgramCore : public QObject
{
    Q_OBJECT

public:
    /** The shortest and the longest time between two posts, in seconds. */
    static constexpr int minimumInterval = 3;
    static constexpr int maximumInterval = 60;

    ProgramCore(SettingsStore &store, const DataFolder &dataFolder, QObject *parent = nullptr);
    ~ProgramCore() override;

    SettingsStore &settings() const { return m_store; }
    const DataFolder &dataFolder() const { return m_dataFolder; }
    FormatInForce &formatInForce() const { return *m_format; }
    ServerList &servers() const { return *m_servers; }

    void startUp();
    Result<void> shutDown();

    /** The text for the format label when a format is in force after startUp(). */
    std::optional<QString> formatLabel() const { return m_formatLabel; }

    /** How long to wait for each reply of a server (the "Reply-Timeout" setting, 60 seconds by default). */
    std::chrono::milliseconds replyTimeout() const;

    /** The stored time between posts, held to minimumInterval..maximumInterval. */
    int postInterval() const;
    void storePostInterval(int seconds);
    QString senderName() const;
    QString senderEmail() const;
    void storeSenderName(const QString &name);
    void storeSenderEmail(const QString &email);
    /** The "Domain for Message-IDs" of the preferences, trimmed; empty when none is set. */
    QString messageIdDomain() const;
    void storeMessageIdDomain(const QString &domain);

private:
    void fillMissingSettings();

    SettingsStore &m_store;
    DataFolder m_dataFolder;
    FormatInForce *m_format;
    ServerList *m_servers;
    std::optional<QString> m_formatLabel;
    bool m_shutDown = false;
};

} // namespace Quorvane
