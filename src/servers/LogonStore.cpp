#include "LogonStore.h"

#include "app/SettingsStore.h"
#include "app/SettingsTable.h"
#include "platform/PasswordKeyFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <QCoreApplication>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

LogonStore::LogonStore(SettingsStore &store, PasswordProtector protector)
    : m_store(store)
    , m_protector(std::move(protector))
{
}

ServerProfile LogonStore::profile(const QString &server) const
{
    ServerProfile profile;
    profile.name = server;
    profile.security = securityChoice(server);
    profile.port = storedPort(server).value_or(defaultPort(profile.security));
    profile.user = user(server);
    profile.storedPassword = m_store.get(settingAddress(Setting::ServerPassword, server));
    profile.trustedFingerprint = trustedCertificate(server);
    return profile;
}

QString LogonStore::user(const QString &server) const
{
    return m_store.get(settingAddress(Setting::ServerUser, server));
}

Result<QString> LogonStore::password(const QString &server) const
{
    const QString stored = m_store.get(settingAddress(Setting::ServerPassword, server));
    RevealedPassword revealed = m_protector.reveal(stored);
    const QString keyFile = passwordKeyFile(server);
    if (revealed.kind == RevealedPassword::Kind::Unreadable && !keyFile.isEmpty()) {
        const KeyFileResult key = PasswordKeyFile(keyFile).read();
        if (!key.ok())
            return Problem{
                QCoreApplication::translate("Quorvane::LogonStore", "The stored password for %1 could not be read: %2")
                    .arg(server, key.error.isEmpty() ? QCoreApplication::translate("Quorvane::LogonStore",
                                                                                   "its key file %1 is missing.")
                                                           .arg(keyFile)
                                                     : key.error)};
        revealed = PasswordProtector(key.key).reveal(stored);
    }
    if (revealed.kind == RevealedPassword::Kind::Unreadable)
        return Problem{
            QCoreApplication::translate("LogonStore", "The stored password for %1 could not be read.").arg(server)};
    return revealed.password;
}

QString LogonStore::security(const QString &server) const
{
    return m_store.get(settingAddress(Setting::ServerSecurity, server));
}

Security LogonStore::securityChoice(const QString &server) const
{
    return securityFromText(security(server));
}

QString LogonStore::trustedCertificate(const QString &server) const
{
    return m_store.get(settingAddress(Setting::ServerTrustedCertificate, server));
}

std::optional<quint16> LogonStore::storedPort(const QString &server) const
{
    return parsePort(m_store.get(settingAddress(Setting::ServerPort, server)));
}

QString LogonStore::passwordKeyFile(const QString &server) const
{
    return m_store.get(settingAddress(Setting::ServerPasswordKeyFile, server));
}

void LogonStore::storeUser(const QString &server, const QString &user)
{
    m_store.save(settingAddress(Setting::ServerUser, server), user);
}

Result<void> LogonStore::storePassword(const QString &server, const QString &password)
{
    const std::optional<QString> stored = m_protector.protect(password);
    if (!stored)
        return Problem{
            QCoreApplication::translate("LogonStore", "There is no password key to protect the password for %1 with.")
                .arg(server)};
    m_store.save(settingAddress(Setting::ServerPassword, server), *stored);
    if (!passwordKeyFile(server).isEmpty())
        m_store.save(settingAddress(Setting::ServerPasswordKeyFile, server), QString());
    return {};
}

Result<void> LogonStore::storePasswordWithKeyFile(const QString &server, const QString &password,
                                                  const QString &keyFile)
{
    const QString path = QFileInfo(keyFile).absoluteFilePath();
    const KeyFileResult key = PasswordKeyFile(path).readOrCreate();
    if (!key.ok())
        return Problem{key.error};
    const std::optional<QString> stored = PasswordProtector(key.key).protect(password);
    if (!stored)
        return Problem{u"There is no password key to protect the password for %1 with."_s.arg(server)};
    m_store.save(settingAddress(Setting::ServerPassword, server), *stored);
    m_store.save(settingAddress(Setting::ServerPasswordKeyFile, server), path);
    return {};
}

void LogonStore::storePort(const QString &server, quint16 port)
{
    m_store.save(settingAddress(Setting::ServerPort, server), QString::number(port));
}

void LogonStore::storeServerName(const QString &server)
{
    m_store.save(settingAddress(Setting::ServerName, server), server);
}

void LogonStore::storeSecurity(const QString &server, const QString &security)
{
    m_store.save(settingAddress(Setting::ServerSecurity, server), security);
}

void LogonStore::storeSecurity(const QString &server, Security security)
{
    storeSecurity(server, securityText(security));
}

void LogonStore::protectClearPassword(const QString &server)
{
    const SettingAddress address = settingAddress(Setting::ServerPassword, server);
    const QString stored = m_store.get(address);
    if (stored.isEmpty() || PasswordProtector::isProtected(stored))
        return;
    if (const std::optional<QString> protectedForm = m_protector.protect(stored))
        m_store.save(address, *protectedForm);
}

void LogonStore::storeTrustedCertificate(const QString &server, const QString &fingerprint)
{
    m_store.save(settingAddress(Setting::ServerTrustedCertificate, server), fingerprint);
}

void LogonStore::forget(const QString &server)
{
    m_store.removeSection(settingAddress(Setting::ServerUser, server).section);
}

} // namespace Quorvane
