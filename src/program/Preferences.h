#pragma once

#include "posting/Crosspost.h"
#include "posting/RunArticle.h"

#include <QString>

#include <chrono>

namespace Quorvane {

class SettingsStore;

/**
 * @short The program's options as typed values, read from and written to the settings store.
 *
 * The one place that knows how each option is stored: every getter turns the stored text into its
 * value (a missing or unreadable entry gives the default), every setter stores the text. The window
 * and the command line read their options here and nowhere else.
 */
class Preferences
{
public:
    /** The shortest and the longest time between two posts, in seconds. */
    static constexpr int MinimumInterval = MinRunIntervalSeconds;
    static constexpr int MaximumInterval = MaxRunIntervalSeconds;
    /** The groups per crossposted article when none is stored. */
    static constexpr int DefaultGroupsPerArticle = 5;

    /** The on/off options, for a front end that shows them alike (a check box each). */
    enum class Switch {
        CompressConnection,   ///< compressConnection()
        DownloadDescriptions, ///< downloadDescriptions()
        AskBeforeRun,         ///< askBeforeRun()
        CancelLock,           ///< cancelLock()
    };

    explicit Preferences(SettingsStore &store);

    bool isOn(Switch option) const;
    void setOn(Switch option, bool on);

    /** Writes the entries that must exist: the group list format and the interval. */
    void fillMissing();

    /** The stored time between posts, held to MinimumInterval..MaximumInterval. */
    int postInterval() const;
    void setPostInterval(int seconds);

    /** How long to wait for each reply of a server ("Reply-Timeout"; at least a second, else the session's default). */
    std::chrono::milliseconds replyTimeout() const;
    void setReplyTimeout(std::chrono::seconds timeout);

    /** "Compress the connection when the server offers it" (on unless "0" is stored). */
    bool compressConnection() const;
    void setCompressConnection(bool on);

    /** "Download group descriptions" (on unless "0" is stored). */
    bool downloadDescriptions() const;
    void setDownloadDescriptions(bool on);

    /** "Ask before a run starts" (on unless "0" is stored). */
    bool askBeforeRun() const;
    void setAskBeforeRun(bool on);

    /** "Add a Cancel-Lock so that I can withdraw my articles later" (on unless "0" is stored). */
    bool cancelLock() const;

    /** How the post page posts: crossposted when "Crosspost" is stored (any case), else separately. */
    PostingMode postingMode() const;
    void setPostingMode(PostingMode mode);

    /** The groups one crossposted article names (DefaultGroupsPerArticle when none is stored). */
    int groupsPerArticle() const;
    void setGroupsPerArticle(int groups);

    QString senderName() const;
    void setSenderName(const QString &name);
    QString senderEmail() const;
    void setSenderEmail(const QString &email);

    /**
     * "Domain for Message-IDs": the domain of the articles' Message-IDs when the sender's is a
     * reserved name (see MessageId::rightPart()), trimmed; empty when none is set.
     */
    QString messageIdDomain() const;
    void setMessageIdDomain(const QString &domain);

private:
    SettingsStore &m_store;
};

} // namespace Quorvane
