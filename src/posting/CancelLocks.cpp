/*
 * Joins the Cancel-Lock preference to the stored secret. source() fetches the secret only when
 * locks are wanted and wraps it in a function that locks each Message-ID; secret() hands the
 * secret out for Cancel-Keys.
 */
#include "posting/CancelLocks.h"

#include "app/SettingsStore.h"
#include "app/SettingsTable.h"
#include "posting/CancelLock.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

CancelLocks::CancelLocks(SettingsStore &store, PasswordProtector protector)
    : m_store(store)
    , m_secret(store, std::move(protector))
{
}

void CancelLocks::setProtector(PasswordProtector protector)
{
    m_secret.setProtector(std::move(protector));
}

QString CancelLocks::preferenceText()
{
    return QCoreApplication::translate("CancelLocks", "Add a Cancel-Lock so that I can withdraw my articles later");
}

Result<PostingRun::CancelLockSource> CancelLocks::source(bool wanted)
{
    if (!wanted)
        return PostingRun::CancelLockSource();
    const Result<QByteArray> secret = m_secret.secret();
    if (!secret)
        return secret.problem();
    return PostingRun::CancelLockSource(
        [secret = *secret](const QByteArray &messageId) { return CancelLock::lock(secret, messageId); });
}

Result<QByteArray> CancelLocks::secret()
{
    return m_secret.secret();
}

} // namespace Quorvane
