/*
 * Maps group list formats to the text stored under the Format setting and back, and holds the
 * format in force. checkFormat() reads the setting and choose() sets and stores a new one. Both go
 * through setFormat(), which emits formatChanged() only when the format really changes.
 */
#include "GroupListFormat.h"

#include "app/SettingsStore.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QString storedFormatValue(GroupListFormat format)
{
    switch (format) {
    case GroupListFormat::AllGroups:
        return u"AllGroups"_s;
    case GroupListFormat::ExcludeModerated:
        return u"ExcludeModerated"_s;
    case GroupListFormat::ModeratedOnly:
        return u"ModeratedOnly"_s;
    // None has no stored text and falls through to the empty string.
    case GroupListFormat::None:
        break;
    }
    return {};
}

GroupListFormat formatFromStoredValue(const QString &value)
{
    // Only the three real formats are tried, so an empty or unknown value, or one differing only
    // in case such as "allgroups", gives None.
    for (GroupListFormat f :
         {GroupListFormat::AllGroups, GroupListFormat::ExcludeModerated, GroupListFormat::ModeratedOnly}) {
        if (value == storedFormatValue(f))
            return f;
    }
    return GroupListFormat::None;
}

FormatInForce::FormatInForce(SettingsStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
}

std::optional<QString> FormatInForce::checkFormat()
{
    const QString stored = m_store.get(settingAddress(Setting::Format));
    const GroupListFormat format = formatFromStoredValue(stored);
    setFormat(format);
    if (format == GroupListFormat::None)
        return std::nullopt;
    return stored;
}

void FormatInForce::choose(GroupListFormat format)
{
    setFormat(format);
    // choose(None) stores the empty text, which checkFormat() later reads back as None.
    m_store.save(settingAddress(Setting::Format), storedFormatValue(format));
}

void FormatInForce::setFormat(GroupListFormat format)
{
    if (m_format == format)
        return;
    m_format = format;
    emit formatChanged(format);
}

} // namespace Quorvane
