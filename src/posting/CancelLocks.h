#pragma once

#include "app/Result.h"
#include "posting/CancelSecret.h"
#include "posting/PostingRun.h"

namespace Quorvane {

class SettingsStore;

/**
 * @short Gives a run's articles their Cancel-Lock, as the preference and the secret allow.
 *
 * The preference (Preferences::cancelLock()) says whether articles carry a lock; the secret comes
 * from CancelSecret (made at first use). Emits nothing.
 */
class CancelLocks
{
public:
    CancelLocks(SettingsStore &store, PasswordProtector protector);

    /** Puts @p protector in place (the password key arrived after the start). */
    void setProtector(PasswordProtector protector);

    /** The caption of the preference: "Add a Cancel-Lock so that I can withdraw my articles later". */
    static QString preferenceText();

    /**
     * The lock source for the next run: empty when @p wanted is false; a Problem when the secret
     * cannot be had (say so: the run would go without locks).
     */
    Result<PostingRun::CancelLockSource> source(bool wanted);
    /** The secret, for the Cancel-Keys of a withdrawal or a correction. */
    Result<QByteArray> secret();

private:
    SettingsStore &m_store;
    CancelSecret m_secret;
};

} // namespace Quorvane
