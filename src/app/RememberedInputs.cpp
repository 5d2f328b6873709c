/*
 * Moves the remembered inputs to and from the settings store through one table that pairs each
 * setting with a member pointer. This way read() and write() always cover the same ten fields.
 */
#include "RememberedInputs.h"

#include "SettingsStore.h"

#include <array>
#include <utility>

namespace Quorvane {

namespace {

using Field = QString RememberedInputs::*;

// A new member of RememberedInputs is stored only once it has an entry here and the array size is
// raised.
constexpr std::array<std::pair<Setting, Field>, 10> fields{{
    {Setting::LastServer, &RememberedInputs::server},
    {Setting::LastPort, &RememberedInputs::port},
    {Setting::LastSubject, &RememberedInputs::subject},
    {Setting::LastBody, &RememberedInputs::body},
    {Setting::LastSignature, &RememberedInputs::signature},
    {Setting::LastOrganization, &RememberedInputs::organization},
    {Setting::LastReplyTo, &RememberedInputs::replyTo},
    {Setting::LastExpires, &RememberedInputs::expires},
    {Setting::LastHeaders, &RememberedInputs::headers},
    {Setting::LastNoArchive, &RememberedInputs::noArchive},
}};

} // namespace

RememberedInputs RememberedInputs::read(const SettingsStore &store)
{
    RememberedInputs inputs;
    for (const auto &[setting, field] : fields)
        inputs.*field = store.get(settingAddress(setting));
    return inputs;
}

void RememberedInputs::write(SettingsStore &store) const
{
    for (const auto &[setting, field] : fields) {
        const SettingAddress address = settingAddress(setting);
        // Each save() rewrites the whole settings file, so entries whose stored value already
        // matches are skipped.
        if (store.get(address) != this->*field)
            store.save(address, this->*field);
    }
}

} // namespace Quorvane
