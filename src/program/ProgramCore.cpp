/*
 * Builds the program's shared state and runs its start-up and shut-down steps. The constructor
 * only hands the store to the preferences, the format in force and the server list. startUp()
 * fills missing settings, checks the format and reads the list. shutDown() saves the list once.
 */
#include "ProgramCore.h"

#include "app/SettingsStore.h"
#include "groups/GroupListFormat.h"
#include "nntp/NntpSession.h"
#include "nntp/SslSocketAdapter.h"
#include "servers/ServerList.h"

namespace Quorvane {

ProgramCore::ProgramCore(SettingsStore &store, const DataFolder &dataFolder, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_preferences(store)
    , m_dataFolder(dataFolder)
    , m_format(new FormatInForce(store, this))
    , m_servers(new ServerList(dataFolder.serverListFile(), this))
{
}

ProgramCore::~ProgramCore() = default;

void ProgramCore::startUp()
{
    // Runs before checkFormat() so that the format entry it reads has already been written when it
    // was missing.
    m_preferences.fillMissing();
    m_formatLabel = m_format->checkFormat();
    // A missing or unreadable server list gives an empty list, without a message.
    m_servers->load();
}

NntpSession *ProgramCore::newSession(NntpSocket *socket, QObject *parent) const
{
    auto *session = new NntpSession(socket ? socket : new SslSocketAdapter, parent);
    session->setReplyTimeout(m_preferences.replyTimeout());
    return session;
}

Result<void> ProgramCore::shutDown()
{
    // A second call reports success without writing the list again.
    if (m_shutDown)
        return {};
    m_shutDown = true;
    return m_servers->save();
}

} // namespace Quorvane
