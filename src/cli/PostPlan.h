#pragma once

#include "app/Result.h"
#include "cli/CommandLine.h"
#include "groups/GroupListFormat.h"
#include "posting/PostInputs.h"
#include "posting/RunArticle.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

namespace Quorvane::Cli {

/**
 * @short What "quorvane post" sends, read from its files and checked before any connection.
 *
 * read() takes the groups from a saved group list, a cache file "NAME.dat" (read with the group list
 * format in force) or standard input, and the message text from a file or standard input (its last
 * line end closes the last line and adds no empty line). Every
 * problem found is a one-line usage error: a file that cannot be read, no group, an empty body, a
 * body or signature holding a NUL byte, a Followup-To group that cannot be posted to. Inputs are bounded: a group
 * list of more than MaxGroupBytes, MaxGroupLines groups or a line of more than MaxGroupLineBytes, and
 * a body of more than MaxBodyBytes, are refused; a body of more than LargeBodyBytes (PostInputs.h) needs --yes.
 * While the inputs are read, SIGTERM, SIGHUP and SIGINT end the program at once.
 */
struct PostPlan
{
    PostInputs inputs;
    QStringList groups;
    QStringList followupTo;
    int groupsPerArticle = 0; ///< 0: one article per group
    bool cancelLock = false;  ///< the articles carry a Cancel-Lock (the dry run shows where)
    /** What the run replaces (TakeBackPlan::replacement()); the dry run shows each Supersedes. */
    TakeBack replacement{};

    /** The largest group list read: 256 MiB. */
    static constexpr qint64 MaxGroupBytes = qint64(256) << 20;
    /** The most groups a list may name: 4 million. */
    static constexpr qsizetype MaxGroupLines = MaxRunGroups;
    /** The longest line of a group list (a name, in a cache file with its numbers): 1024 bytes. */
    static constexpr qsizetype MaxGroupLineBytes = 1024;
    /** The longest body read at all: 64 MiB. */
    static constexpr qint64 MaxBodyBytes = qint64(64) << 20;

    /**
     * Where --groups @p file is read: "-" and an absolute path as they are; a relative path in the
     * current folder when it is there, else in @p dataFolder when it is there, else as given (its
     * error then names it as typed).
     */
    static QString groupsPath(const QString &file, const QString &dataFolder);

    /** Where "-" reads from; standard input unless a test gives another device. */
    static Result<PostPlan> read(const PostCommand &command, GroupListFormat cacheFormat, QIODevice *standardInput);
    /**
     * The message text of --body @p bodyFile ("-": @p standardInput): UTF-8 without a NUL byte, not
     * empty, its last line end dropped; a text over LargeBodyBytes only when @p largeConfirmed (--yes).
     */
    static Result<QString> readBody(const QString &bodyFile, QIODevice *standardInput, bool largeConfirmed);
    /** The longest signature file read: 64 KiB. */
    static constexpr qint64 MaxSignatureBytes = qint64(64) << 10;
    /**
     * @p base with the header options of @p options put in; the text of --signature-file read
     * (UTF-8 without a NUL byte, at most MaxSignatureBytes; "-": @p standardInput).
     */
    static Result<ArticleHeaders> readHeaders(const HeaderOptions &options, const ArticleHeaders &base,
                                              QIODevice *standardInput);

    /** The groups of each article, in order: one group each, or the crosspost batches. */
    QList<QStringList> articles() const;
    /** The run's Breidbart Index. */
    double spamScore() const;
    /** The line that names the score and the limit. */
    QString spamScoreText() const;
    /** The line spamScoreText() gives, for a run of @p articles articles to @p groups groups. */
    static QString spamScoreText(double score, qsizetype articles, qsizetype groups);
    /**
     * What a dry run prints: every article as a reader would see it (one blank line between two),
     * then the score line. An article whose groups cannot be posted to is a line saying why.
     */
    QByteArray dryRunText() const;
};

/** The group names in @p content: a cache file's lines when @p isCache (with @p format), else a saved list. */
QStringList groupsFromContent(const QByteArray &content, bool isCache, GroupListFormat format);

} // namespace Quorvane::Cli
