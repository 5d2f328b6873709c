#include "ProgramCore.h"

#include "app/SettingsStore.h"
#include "groups/GroupListFormat.h"
#include "nntp/NntpSession.h"
#include "servers/ServerList.h"

#include <algorithm>

namespace Quorvane {

ProgramCore::ProgramCore(SettingsStore &store, const DataFolder &dataFolder, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_dataFolder(dataFolder)
    , m_format(new FormatInForce(store, this))
    , m_servers(new ServerList(dataFolder.serverListFile(), this))
{
}

ProgramCore::~ProgramCore() = default;

void ProgramCore::startUp()
{
    fillMissingSettings();
    m_formatLabel = m_format->checkFormat();
    // A missing or unreadable server list gives an empty list, without a message.
    m_servers->load();
}

void ProgramCore::fillMissingSettings()
{
    const SettingAddress format = settingAddress(Setting::Format);
    if (m_store.get(format).isEmpty())
        m_store.save(format, storedFormatValue(GroupListFormat::AllGroups));
    const SettingAddress seconds = settingAddress(Setting::PostSeconds);
    if (m_store.get(seconds).isEmpty())
        m_store.save(seconds, QString::number(minimumInterval));
}

Result<void> ProgramCore::shutDown()
{
    if (m_shutDown)
        return {};
    m_shutDown = true;
    return m_servers->save();
}

std::chrono::milliseconds ProgramCore::replyTimeout() const
{
    bool ok = false;
    const int seconds = m_store.get(settingAddress(Setting::ReplyTimeout)).trimmed().toInt(&ok);
    if (!ok || seconds < 1)
        return NntpSession::DefaultReplyTimeout;
    return std::chrono::seconds(seconds);
}

int ProgramCore::postInterval() const
{
    // A stored value that is not a whole number counts as 0 and so becomes the shortest interval.
    const int stored = m_store.get(settingAddress(Setting::PostSeconds)).trimmed().toInt();
    return std::clamp(stored, minimumInterval, maximumInterval);
}

void ProgramCore::storePostInterval(int seconds)
{
    m_store.save(settingAddress(Setting::PostSeconds), QString::number(seconds));
}

QString ProgramCore::senderName() const
{
    return m_store.get(settingAddress(Setting::SenderName));
}

QString ProgramCore::senderEmail() const
{
    return m_store.get(settingAddress(Setting::SenderEmail));
}

void ProgramCore::storeSenderName(const QString &name)
{
    m_store.save(settingAddress(Setting::SenderName), name);
}

void ProgramCore::storeSenderEmail(const QString &email)
{
    m_store.save(settingAddress(Setting::SenderEmail), email);
}

QString ProgramCore::messageIdDomain() const
{
    return m_store.get(settingAddress(Setting::MessageIdDomain)).trimmed();
}

void ProgramCore::storeMessageIdDomain(const QString &domain)
{
    m_store.save(settingAddress(Setting::MessageIdDomain), domain.trimmed());
}

} // namespace Quorvane
