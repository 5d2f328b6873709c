#pragma once

#include "app/Result.h"
#include "posting/PostInputs.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace Quorvane {

/**
 * Everything a run needs, kept under a name: the server (by its stored name), the groups (the names
 * themselves, not a path to a list that may move), the mode, the interval, the article, and the run
 * it last made (so the next run can replace that run's copies).
 */
struct SavedPosting
{
    QString server;
    QStringList groups;
    int groupsPerArticle = 0; ///< 0: one article per group; 1..20: crossposted batches of that size
    int intervalSeconds = 0;  ///< 0: the interval the preferences set
    PostInputs inputs;        ///< sender, subject, body, further headers and signature
    QStringList followupTo;
    bool replacePrevious = true; ///< each article supersedes the last run's article of its group
    QString lastRun;             ///< the id of the run this posting made last (see RunHistory); empty: none

    bool operator==(const SavedPosting &other) const;
};

/**
 * @short The text form of a saved posting: written and read back byte for byte.
 *
 * UTF-8, lines ended by LF. The first line is "Quorvane saved posting 1". Then one "Name: value" line
 * per field that is set (Server, Mode, Batch-Size, Interval, From-Name, From-Address, Subject,
 * Followup-To, Organization, Reply-To, Expires, Archive, Header (may repeat), Replace-Previous,
 * Last-Run). A value never holds a line break: a backslash is written "\\", CR "\r", LF "\n", TAB
 * "\t", another control character "\xHH". Then "Groups: N" and N lines of one group name each, then
 * "Signature: N" and "Body: N", each followed by a line end, exactly N bytes of text, and a line end.
 * A text is counted in bytes, so it may hold any line at all. Nothing may follow the body.
 *
 * A file that breaks any of this, or holds more than the bounds below, is refused with a Problem
 * naming the line; nothing of it is used.
 */
class SavedPostingFormat
{
public:
    static QByteArray magic() { return QByteArrayLiteral("Quorvane saved posting 1"); }
    /** The largest file read: 384 MiB (a body of 64 MiB and a group list of four million names). */
    static constexpr qint64 MaxFileBytes = qint64(384) << 20;
    /** The longest line of a field: 64 KiB. */
    static constexpr qsizetype MaxFieldLineBytes = 64 * 1024;
    /** The longest body: 64 MiB. */
    static constexpr qint64 MaxBodyBytes = qint64(64) << 20;
    /** The longest signature: 64 KiB. */
    static constexpr qint64 MaxSignatureBytes = 64 * 1024;

    static QByteArray write(const SavedPosting &posting);
    static Result<SavedPosting> read(QByteArrayView bytes);
};

/**
 * @short The saved postings of a data folder: files "NAME.posting" in its folder "postings".
 *
 * The folder is made 0700 when the first posting is saved; each file is written whole (AtomicFile)
 * and is the user's alone (0600). A name must be able to name a file as a server's name must
 * (DataFolder::fileStem()).
 */
class SavedPostings
{
public:
    explicit SavedPostings(const QString &dataFolder);

    /** "postings" in @p dataFolder. */
    static QString folderOf(const QString &dataFolder);
    QString folder() const { return m_folder; }

    /** The names of the saved postings, sorted. */
    QStringList names() const;
    /** The file of the posting @p name, or why the name cannot name one. */
    Result<QString> pathOf(const QString &name) const;
    Result<SavedPosting> read(const QString &name) const;
    Result<void> write(const QString &name, const SavedPosting &posting) const;
    /** Records @p runId as the last run of the posting @p name (the rest of the file stays). */
    Result<void> setLastRun(const QString &name, const QString &runId) const;

private:
    QString m_folder;
};

} // namespace Quorvane
