#include "cli/PostPlan.h"

#include "app/ControlEscapes.h"
#include "groups/GroupCacheReader.h"
#include "groups/GroupListFile.h"
#include "platform/DefaultTerminationSignals.h"
#include "posting/ArticleComposer.h"
#include "posting/Crosspost.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Cli {

namespace {

/** Reads @p device to its end, but no more than @p maxBytes + 1 bytes (so "too much" can be told). */
QByteArray readBounded(QIODevice &device, qint64 maxBytes)
{
    QByteArray bytes;
    while (bytes.size() <= maxBytes) {
        const qint64 want = std::min<qint64>(maxBytes + 1 - bytes.size(), qint64(1) << 20);
        const QByteArray piece = device.read(want);
        if (piece.isEmpty())
            break; // the end, or an error the caller finds in the device
        bytes += piece;
    }
    return bytes;
}

/**
 * The bytes of @p path, or of @p standardInput for "-"; @p what names the option in the error. More
 * than @p maxBytes is refused (a device such as /dev/zero never ends).
 */
Result<QByteArray> readInput(const QString &path, QIODevice *standardInput, const QString &what, qint64 maxBytes)
{
    const auto tooLarge = [&] {
        return Problem{what == u"--groups"
                           ? QCoreApplication::translate(
                                 "PostPlan", "%1 %2: the input is larger than %3 bytes, more than any group list this "
                                             "program reads.")
                                 .arg(what, path, QString::number(maxBytes))
                           : QCoreApplication::translate(
                                 "PostPlan", "%1 %2: the input is larger than %3 bytes, more than any message this "
                                             "program reads.")
                                 .arg(what, path, QString::number(maxBytes))};
    };
    if (path == u"-") {
        if (!standardInput || !standardInput->isOpen())
            return Problem{QCoreApplication::translate("PostPlan", "%1 -: standard input cannot be read.").arg(what)};
        QByteArray bytes = readBounded(*standardInput, maxBytes);
        if (bytes.size() > maxBytes)
            return tooLarge();
        return bytes;
    }
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return Problem{QCoreApplication::translate("PostPlan", "%1 %2: the file cannot be read (%3).")
                           .arg(what, path,
                                QFileInfo(path).isDir() ? QCoreApplication::translate("PostPlan", "it is a folder")
                                                        : file.errorString())};
    QByteArray bytes = readBounded(file, maxBytes);
    if (file.error() != QFileDevice::NoError)
        return Problem{QCoreApplication::translate("PostPlan", "%1 %2: the file cannot be read (%3).")
                           .arg(what, path, file.errorString())};
    if (bytes.size() > maxBytes)
        return tooLarge();
    return bytes;
}

/**
 * Why @p content cannot be a list of groups: more than MaxGroupLines lines that are not empty, or a
 * line longer than MaxGroupLineBytes. Checked before any name is made, so a huge list costs no memory.
 */
QString groupContentProblem(QByteArrayView content)
{
    qsizetype lines = 0;
    qsizetype number = 0;
    qsizetype start = 0;
    while (start <= content.size()) {
        qsizetype end = start;
        while (end < content.size() && content[end] != '\n' && content[end] != '\r')
            ++end;
        ++number;
        if (end - start > PostPlan::MaxGroupLineBytes)
            return QCoreApplication::translate("PostPlan",
                                               "line %1 is longer than %2 bytes; no group name is that long.")
                .arg(number)
                .arg(PostPlan::MaxGroupLineBytes);
        if (end > start && ++lines > PostPlan::MaxGroupLines)
            return QCoreApplication::translate("PostPlan",
                                               "the list holds more than %1 groups, more than this program posts to.")
                .arg(PostPlan::MaxGroupLines);
        start = end + 1;
        if (end + 1 < content.size() && content[end] == '\r' && content[end + 1] == '\n')
            ++start;
    }
    return {};
}

QStringList namesAsText(const GroupNames &names)
{
    QStringList groups;
    groups.reserve(names.count());
    for (qsizetype row = 0; row < names.count(); ++row)
        groups.append(names.textAt(row));
    return groups;
}

} // namespace

QStringList groupsFromContent(const QByteArray &content, bool isCache, GroupListFormat format)
{
    if (!isCache)
        return namesAsText(parseGroupList(content));
    GroupNames names;
    parseCacheLines(content, format == GroupListFormat::None ? GroupListFormat::AllGroups : format, true, names);
    return namesAsText(names);
}

Result<QString> PostPlan::readBody(const QString &bodyFile, QIODevice *standardInput, bool largeConfirmed)
{
    const Result<QByteArray> body = readInput(bodyFile, standardInput, u"--body"_s, MaxBodyBytes);
    if (!body)
        return body.problem();
    if (body->size() > LargeBodyBytes && !largeConfirmed)
        return Problem{
            QCoreApplication::translate("PostPlan", "--body %1: %2 Confirm with --yes to post it all the same.")
                .arg(bodyFile, largeBodyText(body->size()))};
    if (body->contains('\0'))
        return Problem{
            QCoreApplication::translate(
                "PostPlan", "--body %1: the text holds a NUL byte, which no article may carry (is it a binary file?).")
                .arg(bodyFile)};
    // A text file's last line end closes its last line; it is no empty line of the message.
    QByteArrayView text = *body;
    if (text.endsWith('\n'))
        text.chop(text.endsWith("\r\n") ? 2 : 1);
    QString message = QString::fromUtf8(text);
    if (message.trimmed().isEmpty())
        return Problem{QCoreApplication::translate("PostPlan", "--body %1: the message text is empty.").arg(bodyFile)};
    return message;
}

Result<PostPlan> PostPlan::read(const PostCommand &command, GroupListFormat cacheFormat, QIODevice *standardInput)
{
    PostPlan plan;
    plan.inputs.senderName = command.senderName;
    plan.inputs.senderAddress = command.senderAddress;
    plan.inputs.subject = command.subject;
    plan.groupsPerArticle = command.groupsPerArticle;

    // Nothing is sent or written yet: a signal while a read waits (a FIFO with no writer, a silent
    // standard input) ends the program at once.
    const DefaultTerminationSignals signalsEndAtOnce;
    const Result<QByteArray> groupBytes = readInput(command.groupsFile, standardInput, u"--groups"_s, MaxGroupBytes);
    if (!groupBytes)
        return groupBytes.problem();
    if (const QString problem = groupContentProblem(*groupBytes); !problem.isEmpty())
        return Problem{u"--groups "_s + command.groupsFile + u": "_s + problem};
    const bool isCache = command.groupsFile != u"-" && command.groupsFile.endsWith(u".dat"_s, Qt::CaseInsensitive);
    plan.groups = groupsFromContent(*groupBytes, isCache, cacheFormat);
    if (plan.groups.isEmpty())
        return Problem{
            QCoreApplication::translate("PostPlan", "--groups %1: the list holds no group.").arg(command.groupsFile)};

    const Result<QString> body = readBody(command.bodyFile, standardInput, command.yes);
    if (!body)
        return body.problem();
    plan.inputs.body = *body;

    const Result<QStringList> followup = ArticleComposer::groupList(command.followupTo);
    if (!followup)
        return Problem{u"--followup-to: "_s + followup.errorString()};
    plan.followupTo = *followup;
    return plan;
}

QList<QStringList> PostPlan::articles() const
{
    if (groupsPerArticle > 0)
        return crosspostBatches(groups, groupsPerArticle);
    QList<QStringList> each;
    each.reserve(groups.size());
    for (const QString &group : groups)
        each.append(QStringList{group});
    return each;
}

double PostPlan::spamScore() const
{
    return breidbartIndex(groupsPerArticle > 0 ? PostingMode::Crosspost : PostingMode::Separately,
                          groupsPerArticle > 0 ? groupsPerArticle : 1, groups.size());
}

QString PostPlan::spamScoreText() const
{
    return spamScoreText(spamScore(), articles().size(), groups.size());
}

QString PostPlan::spamScoreText(double score, qsizetype articles, qsizetype groups)
{
    return u"Spam score (Breidbart Index): %1 for %2 article(s) to %3 group(s); the limit is %4."_s
        .arg(QString::number(score, 'f', 2))
        .arg(articles)
        .arg(groups)
        .arg(SpamScoreLimit, 0, 'f', 0);
}

QByteArray PostPlan::dryRunText() const
{
    QByteArray text;
    for (const QStringList &batch : articles()) {
        if (!text.isEmpty())
            text += '\n';
        ArticleOptions options{batch, followupTo};
        // The lock is made from the Message-ID, which is made as the article goes: the dry run shows where.
        if (cancelLock)
            options.cancelLock = "sha256:<made from the article's Message-ID as it goes>";
        const Result<QByteArray> article = ArticleComposer::preview(inputs, options);
        if (!article) {
            text += "not posted " + escapedControls(batch.join(u',').toUtf8()) + ": " +
                    escapedControls(article.errorString().toUtf8()) + '\n';
            continue;
        }
        // The article as a reader sees it, one line per line; other control characters stay visible.
        QByteArray bytes = *article;
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        for (QByteArrayView line : bytes.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            text += escapedControls(line) + '\n';
        }
    }
    return text + '\n' + spamScoreText().toUtf8() + '\n';
}

} // namespace Quorvane::Cli
