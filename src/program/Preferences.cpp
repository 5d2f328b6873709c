/*
 * Reads and writes the user's preferences as strings in a SettingsStore, one SettingAddress per
 * Setting, with nothing cached, so every getter reads the store again. Each getter turns a missing
 * or malformed string into a usable value: switches default to on, the interval is clamped, the
 * timeout and group count fall back to defaults. fillMissing() writes a format and an interval
 * only where the store holds nothing.
 */
#include "program/Preferences.h"

#include "app/SettingsStore.h"
#include "app/SettingsTable.h"
#include "groups/GroupListFormat.h"
#include "nntp/NntpSession.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

Setting settingOf(Preferences::Switch option)
{
    switch (option) {
    case Preferences::Switch::CompressConnection:
        return Setting::CompressConnection;
    case Preferences::Switch::DownloadDescriptions:
        return Setting::DownloadDescriptions;
    case Preferences::Switch::AskBeforeRun:
        break;
    }
    // AskBeforeRun breaks out to this return, which also serves any value outside the enum's named
    // ones.
    return Setting::AskBeforeRun;
}

} // namespace

Preferences::Preferences(SettingsStore &store)
    : m_store(store)
{
}

bool Preferences::isOn(Switch option) const
{
    // Off only when "0" is stored; a missing entry is on.
    return m_store.get(settingAddress(settingOf(option))).trimmed() != u"0"_s;
}

void Preferences::setOn(Switch option, bool on)
{
    // Writes "1" or "0", the form isOn() reads; a stored " 0 " reads as off after trimming, while
    // "false" reads as on.
    m_store.save(settingAddress(settingOf(option)), on ? u"1"_s : u"0"_s);
}

void Preferences::fillMissing()
{
    const SettingAddress format = settingAddress(Setting::Format);
    // An existing value, even an unusable one, is left alone; only an empty entry gets AllGroups.
    if (m_store.get(format).isEmpty())
        m_store.save(format, storedFormatValue(GroupListFormat::AllGroups));
    const SettingAddress seconds = settingAddress(Setting::PostSeconds);
    if (m_store.get(seconds).isEmpty())
        m_store.save(seconds, QString::number(MinimumInterval));
}

int Preferences::postInterval() const
{
    // A stored value that is not a whole number counts as 0 and so becomes the shortest interval.
    const int stored = m_store.get(settingAddress(Setting::PostSeconds)).trimmed().toInt();
    // setPostInterval() stores any number unchecked; this clamp is what keeps every read inside
    // the allowed range.
    return std::clamp(stored, MinimumInterval, MaximumInterval);
}

void Preferences::setPostInterval(int seconds)
{
    m_store.save(settingAddress(Setting::PostSeconds), QString::number(seconds));
}

std::chrono::milliseconds Preferences::replyTimeout() const
{
    bool ok = false;
    const int seconds = m_store.get(settingAddress(Setting::ReplyTimeout)).trimmed().toInt(&ok);
    // Unparsable, zero or negative seconds give NntpSession's default: "" or "0" give the default,
    // "30" gives 30 seconds.
    if (!ok || seconds < 1)
        return NntpSession::DefaultReplyTimeout;
    return std::chrono::seconds(seconds);
}

void Preferences::setReplyTimeout(std::chrono::seconds timeout)
{
    m_store.save(settingAddress(Setting::ReplyTimeout), QString::number(timeout.count()));
}

bool Preferences::compressConnection() const
{
    return isOn(Switch::CompressConnection);
}

void Preferences::setCompressConnection(bool on)
{
    setOn(Switch::CompressConnection, on);
}

bool Preferences::downloadDescriptions() const
{
    return isOn(Switch::DownloadDescriptions);
}

void Preferences::setDownloadDescriptions(bool on)
{
    setOn(Switch::DownloadDescriptions, on);
}

bool Preferences::askBeforeRun() const
{
    return isOn(Switch::AskBeforeRun);
}

void Preferences::setAskBeforeRun(bool on)
{
    setOn(Switch::AskBeforeRun, on);
}

PostingMode Preferences::postingMode() const
{
    // Only a value equal to "Crosspost" in any letter case, without surrounding spaces, selects
    // crossposting; empty or anything else means Separately.
    return m_store.get(settingAddress(Setting::PostingMode)).compare(u"Crosspost"_s, Qt::CaseInsensitive) == 0
               ? PostingMode::Crosspost
               : PostingMode::Separately;
}

void Preferences::setPostingMode(PostingMode mode)
{
    m_store.save(settingAddress(Setting::PostingMode),
                 mode == PostingMode::Crosspost ? u"Crosspost"_s : u"Separately"_s);
}

int Preferences::groupsPerArticle() const
{
    bool ok = false;
    const int groups = m_store.get(settingAddress(Setting::GroupsPerArticle)).trimmed().toInt(&ok);
    // Unlike postInterval(), a parsed number is not range-checked: "0" or "-2" come back as
    // stored, and only an unparsable entry gives DefaultGroupsPerArticle.
    return ok ? groups : DefaultGroupsPerArticle;
}

void Preferences::setGroupsPerArticle(int groups)
{
    m_store.save(settingAddress(Setting::GroupsPerArticle), QString::number(groups));
}

QString Preferences::senderName() const
{
    return m_store.get(settingAddress(Setting::SenderName));
}

void Preferences::setSenderName(const QString &name)
{
    m_store.save(settingAddress(Setting::SenderName), name);
}

QString Preferences::senderEmail() const
{
    return m_store.get(settingAddress(Setting::SenderEmail));
}

void Preferences::setSenderEmail(const QString &email)
{
    m_store.save(settingAddress(Setting::SenderEmail), email);
}

} // namespace Quorvane
