/*
 * Turns a SavedPosting into its line-based text form and back, and keeps such files in a data
 * folder's postings folder. SavedPostingFormat::write() emits the magic line, the fields that are
 * set, the group list and the two counted texts. read() walks the same bytes with a Cursor that
 * counts lines, so each refusal can name where it stopped, and any error returns a Problem with
 * nothing partial used. SavedPostings maps a name to a file through DataFolder::fileStem(), checks
 * the file before reading it, and creates the folder before handing the whole text to
 * writeWholeFile(). setLastRun() is a read followed by a write of the same file.
 */
#include "posting/SavedPosting.h"

#include "app/AtomicFile.h"
#include "app/DataFolder.h"
#include "posting/Crosspost.h"
#include "posting/JournalFormat.h"
#include "posting/RunArticle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cctype>
#include <cerrno>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// names() filters by this suffix and strips it, and pathOf() appends it to the stem.
const QString postingSuffix = u".posting"_s;

// An empty value is not written, so an empty string and an unset field look the same on disk and
// both read back as empty; the value is escaped with JournalFormat::text() so that read() can undo
// it with JournalFormat::unescape().
void field(QByteArray &bytes, QByteArrayView name, const QString &value)
{
    if (!value.isEmpty())
        bytes += name + ": " + JournalFormat::text(value) + '\n';
}

// The length line and the unescaped UTF-8 are always written, even for an empty text ("Body: 0"
// and then an empty line); the length counts UTF-8 bytes, not QChars, because Cursor::block()
// takes bytes.
void counted(QByteArray &bytes, QByteArrayView name, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    bytes += name + ": " + QByteArray::number(utf8.size()) + '\n' + utf8 + '\n';
}

/** Reads the lines and counted texts of a saved posting, saying where it broke off. */
class Cursor
{
public:
    explicit Cursor(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    bool atEnd() const { return m_at >= m_bytes.size(); }
    int lineNumber() const { return m_line; }

    /** The next line without its LF; nothing when there is none or it is longer than @p limit. */
    std::optional<QByteArrayView> line(qsizetype limit)
    {
        const qsizetype end = m_bytes.indexOf('\n', m_at);
        // A missing LF (the file is cut off) and an over-long line both give nothing and leave the
        // cursor where it was; limit counts the bytes before the LF, so a line of exactly limit
        // bytes passes.
        if (end < 0 || end - m_at > limit)
            return std::nullopt;
        const QByteArrayView text = m_bytes.sliced(m_at, end - m_at);
        m_at = end + 1;
        ++m_line;
        return text;
    }

    /** @p count bytes and the LF after them. */
    std::optional<QByteArrayView> block(qint64 count)
    {
        // Refuses a negative count, a count that leaves no room for the closing LF, and a block
        // whose next byte is not LF. Example: with 10 bytes left, count 9 needs byte 9 to be LF,
        // and count 10 is refused.
        if (count < 0 || count >= m_bytes.size() - m_at || m_bytes.at(m_at + count) != '\n')
            return std::nullopt;
        const QByteArrayView text = m_bytes.sliced(m_at, count);
        m_at += count + 1;
        // LFs inside the text are counted as well, plus one for the closing LF, so a body holding
        // three LFs advances the line count by 4 and later line numbers stay right.
        m_line += int(text.count('\n')) + 1;
        return text;
    }

private:
    QByteArrayView m_bytes;
    // Offset of the next unread byte; line() and block() move it only when they succeed, so after
    // a refusal it still points at the start of the refused part.
    qsizetype m_at = 0;
    // Lines consumed so far, so it is 1 after the magic line; broken() reports this number, which
    // is the last good line when line() failed and the field's own line when a field was read but
    // refused.
    int m_line = 0;
};

Problem broken(const Cursor &cursor, const QString &what)
{
    // Uses the cursor's current line count; see m_line for which line that is.
    return Problem{QCoreApplication::translate("SavedPosting", "line %1: %2").arg(cursor.lineNumber()).arg(what)};
}

// Parses a plain decimal number in [low, high], with both ends included; any failure gives
// nothing.
std::optional<qint64> number(QByteArrayView text, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Digits only: no sign, no blanks, no other base.
    if (!ok || text.isEmpty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        value < low || value > high)
        return std::nullopt;
    return value;
}

/** The text of a counted block ("Signature: N" / "Body: N"), at most @p limit bytes of UTF-8. */
Result<QString> countedText(Cursor &cursor, QByteArrayView name, qint64 limit)
{
    // The "Name: N" line may be at most 64 bytes. N is checked against the limit before block() is
    // tried, so an oversized count never reaches the slicing.
    const std::optional<QByteArrayView> line = cursor.line(64);
    const QByteArray prefix = name.toByteArray() + ": ";
    if (!line || !line->startsWith(prefix))
        return broken(
            cursor,
            QCoreApplication::translate("SavedPosting", "\"%1: N\" was expected.").arg(QString::fromLatin1(name)));
    const std::optional<qint64> size = number(line->sliced(prefix.size()), 0, limit);
    if (!size)
        return broken(cursor, QCoreApplication::translate(
                                  "SavedPosting", "the %1 is longer than %2 bytes or its length is not a number.")
                                  .arg(QString::fromLatin1(name).toLower())
                                  .arg(limit));
    const std::optional<QByteArrayView> text = cursor.block(*size);
    if (!text)
        return broken(cursor, QCoreApplication::translate("SavedPosting", "the %1 does not end where its length says.")
                                  .arg(QString::fromLatin1(name).toLower()));
    // A NUL inside the text refuses the file; otherwise the bytes are decoded with
    // QString::fromUtf8().
    if (text->contains('\0'))
        return broken(cursor, QCoreApplication::translate("SavedPosting", "the %1 holds a NUL byte.")
                                  .arg(QString::fromLatin1(name).toLower()));
    return QString::fromUtf8(*text);
}

/** The name DataFolder::fileStem() made @p stem of: each "%XX" (two hex digits) is the byte XX. */
QString nameOf(const QString &stem)
{
    const QByteArray bytes = stem.toUtf8();
    QByteArray name;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bool hex = false;
        // toInt(…, 16) on its own accepts more than two hex digits allow, so the next line also
        // checks both characters with isxdigit(). The i + 2 bound keeps a '%' in the last two
        // bytes literal. Example: "a%25b" gives "a%b", while "a%zz" and a trailing "%4" stay as
        // they are.
        const int value = i + 2 < bytes.size() && bytes.at(i) == '%' ? bytes.mid(i + 1, 2).toInt(&hex, 16) : 0;
        if (hex && std::isxdigit(uchar(bytes.at(i + 1))) && std::isxdigit(uchar(bytes.at(i + 2)))) {
            name += char(value);
            i += 2;
        } else
            name += bytes.at(i);
    }
    // The bytes are collected first and decoded once, so a character escaped as several "%XX" in a
    // row comes back whole.
    return QString::fromUtf8(name);
}

// Only "yes" and "no" are accepted; anything else sets *ok to false and returns false.
bool isTrue(QByteArrayView value, bool *ok)
{
    *ok = value == "yes" || value == "no";
    return value == "yes";
}

} // namespace

// Every stored field is compared, and PostInputs is compared member by member; because each member
// is listed by hand, a member added to either struct is compared only once it is added here.
bool SavedPosting::operator==(const SavedPosting &other) const
{
    const PostInputs &a = inputs;
    const PostInputs &b = other.inputs;
    return server == other.server && groups == other.groups && groupsPerArticle == other.groupsPerArticle &&
           intervalSeconds == other.intervalSeconds && a.senderName == b.senderName &&
           a.senderAddress == b.senderAddress && a.subject == b.subject && a.body == b.body && a.headers == b.headers &&
           followupTo == other.followupTo && replacePrevious == other.replacePrevious && lastRun == other.lastRun;
}

QByteArray SavedPostingFormat::write(const SavedPosting &posting)
{
    // read() accepts the fields in any order, but Groups must close them, followed by the group
    // lines, Signature and Body; this order meets that rule.
    QByteArray bytes = magic() + '\n';
    const PostInputs &inputs = posting.inputs;
    const ArticleHeaders &headers = inputs.headers;
    field(bytes, "Server", posting.server);
    // Mode is always written, and Batch-Size only for a crosspost; read() refuses a file where the
    // two do not agree.
    if (posting.groupsPerArticle > 0)
        bytes += "Mode: crosspost\nBatch-Size: " + QByteArray::number(posting.groupsPerArticle) + '\n';
    else
        bytes += "Mode: separately\n";
    // An interval of 0 (use the preferences) is left out and reads back as the default 0.
    if (posting.intervalSeconds > 0)
        bytes += "Interval: " + QByteArray::number(posting.intervalSeconds) + '\n';
    field(bytes, "From-Name", inputs.senderName);
    field(bytes, "From-Address", inputs.senderAddress);
    field(bytes, "Subject", inputs.subject);
    // The entries are joined with commas, and read() splits them with SkipEmptyParts, so empty
    // entries do not come back.
    field(bytes, "Followup-To", posting.followupTo.join(u','));
    field(bytes, "Organization", headers.organization);
    field(bytes, "Reply-To", headers.replyTo);
    if (headers.expires.isValid())
        bytes += "Expires: " + headers.expires.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    // Only the "no" form exists; if the line is absent, noArchive stays false.
    if (headers.noArchive)
        bytes += "Archive: no\n";
    for (const HeaderField &extra : headers.extra)
        bytes += "Header: " + JournalFormat::text(QString(extra.name + u": "_s + extra.value)) + '\n';
    bytes += QByteArray("Replace-Previous: ") + (posting.replacePrevious ? "yes" : "no") + '\n';
    field(bytes, "Last-Run", posting.lastRun);
    // The count ends the field section and tells read() how many group lines follow.
    bytes += "Groups: " + QByteArray::number(posting.groups.size()) + '\n';
    for (const QString &group : posting.groups)
        bytes += JournalFormat::text(group) + '\n';
    counted(bytes, "Signature", headers.signature);
    counted(bytes, "Body", inputs.body);
    return bytes;
}

Result<SavedPosting> SavedPostingFormat::read(QByteArrayView bytes)
{
    // Checked before any parsing, so an oversized input gets this message rather than a line
    // error.
    if (bytes.size() > MaxFileBytes)
        return Problem{QCoreApplication::translate("SavedPosting",
                                                   "the file is larger than %1 bytes, more than any saved posting.")
                           .arg(MaxFileBytes)};
    Cursor cursor(bytes);
    // A missing or over-long first line gives nullopt, which also compares unequal, so both cases
    // land here.
    if (cursor.line(magic().size()) != QByteArrayView(magic()))
        return Problem{
            QCoreApplication::translate("SavedPosting", "this is not a saved posting (its first line is not \"%1\").")
                .arg(QString::fromLatin1(magic()))};
    SavedPosting posting;
    PostInputs &inputs = posting.inputs;
    ArticleHeaders &headers = inputs.headers;
    // Names already met, used to refuse a repeated field (Header may repeat); a name is recorded
    // before its value is checked, since any refusal ends the read anyway.
    QSet<QByteArray> seen;
    bool crosspost = false;
    // Set by the Groups line, which ends the field loop; until then every line must be a known
    // field.
    std::optional<qint64> groupCount;
    while (!groupCount) {
        const std::optional<QByteArrayView> line = cursor.line(MaxFieldLineBytes);
        if (!line)
            return broken(cursor, QCoreApplication::translate(
                                      "SavedPosting", "a field line is missing, cut off or longer than %1 bytes.")
                                      .arg(MaxFieldLineBytes));
        // colon <= 0 refuses both a line with no ": " and one that starts with it, where the name
        // would be empty.
        const qsizetype colon = line->indexOf(": ");
        if (colon <= 0)
            return broken(cursor, QCoreApplication::translate("SavedPosting", "\"Name: value\" was expected."));
        const QByteArray name = line->first(colon).toByteArray();
        // raw is the value still escaped. The fields with fixed values (Mode, the numbers,
        // Archive, Replace-Previous) are matched on raw, and the free-text fields use the
        // unescaped value.
        const QByteArrayView raw = line->sliced(colon + 2);
        if (name != "Header" && (seen.contains(name)))
            return broken(cursor, QCoreApplication::translate("SavedPosting", "the field %1 appears twice.")
                                      .arg(QString::fromLatin1(name)));
        seen.insert(name);
        // Every value is unescaped, so a broken escape in any field, even Mode, refuses the file.
        const std::optional<QString> value = JournalFormat::unescape(raw);
        if (!value)
            return broken(cursor, QCoreApplication::translate("SavedPosting", "the value holds a broken escape."));
        bool ok = true;
        if (name == "Server")
            posting.server = *value;
        else if (name == "Mode") {
            ok = raw == "separately" || raw == "crosspost";
            crosspost = raw == "crosspost";
        } else if (name == "Batch-Size") {
            const std::optional<qint64> size = number(raw, MinGroupsPerArticle, MaxGroupsPerArticle);
            ok = size.has_value();
            // On failure groupsPerArticle becomes 0, but ok is false and the read ends below.
            posting.groupsPerArticle = int(size.value_or(0));
        } else if (name == "Interval") {
            const std::optional<qint64> seconds = number(raw, MinRunIntervalSeconds, MaxRunIntervalSeconds);
            ok = seconds.has_value();
            posting.intervalSeconds = int(seconds.value_or(0));
        } else if (name == "From-Name")
            inputs.senderName = *value;
        else if (name == "From-Address")
            inputs.senderAddress = *value;
        else if (name == "Subject")
            inputs.subject = *value;
        else if (name == "Followup-To")
            posting.followupTo = value->split(u',', Qt::SkipEmptyParts);
        else if (name == "Organization")
            headers.organization = *value;
        else if (name == "Reply-To")
            headers.replyTo = *value;
        else if (name == "Expires") {
            headers.expires = QDateTime::fromString(*value, Qt::ISODate);
            ok = headers.expires.isValid();
        } else if (name == "Archive") {
            ok = raw == "no";
            // Set before ok is known; a value other than "no" still refuses the whole file.
            headers.noArchive = true;
        } else if (name == "Header") {
            const qsizetype at = value->indexOf(u": "_s);
            ok = at > 0;
            // Without ": ", at is -1 and a garbled entry is appended, but ok is false, so the
            // posting is dropped.
            headers.extra.append(HeaderField{value->left(at), value->mid(at + 2)});
        } else if (name == "Replace-Previous")
            posting.replacePrevious = isTrue(raw, &ok);
        else if (name == "Last-Run")
            posting.lastRun = *value;
        else if (name == "Groups") {
            // Zero groups are allowed; MaxRunGroups also bounds the reserve() below.
            groupCount = number(raw, 0, MaxRunGroups);
            ok = groupCount.has_value();
        } else
            return broken(
                cursor,
                QCoreApplication::translate("SavedPosting", "unknown field \"%1\".").arg(QString::fromUtf8(name)));
        if (!ok)
            return broken(cursor, QCoreApplication::translate("SavedPosting", "the value of %1 cannot be used.")
                                      .arg(QString::fromLatin1(name)));
    }
    // Checked only after the loop because the fields may come in any order; a file with neither
    // Mode nor Batch-Size passes as "separately".
    if (crosspost != (posting.groupsPerArticle > 0))
        return Problem{QCoreApplication::translate(
            "SavedPosting",
            "Mode and Batch-Size do not agree: a crosspost needs a batch size, and only a crosspost has one.")};
    posting.groups.reserve(*groupCount);
    for (qint64 i = 0; i < *groupCount; ++i) {
        // Each group is one escaped line of at most 1024 bytes and must not be empty once
        // unescaped.
        const std::optional<QByteArrayView> line = cursor.line(1024);
        const std::optional<QString> group = line ? JournalFormat::unescape(*line) : std::nullopt;
        if (!group || group->isEmpty())
            return broken(cursor,
                          QCoreApplication::translate(
                              "SavedPosting", "a group name is missing, empty, broken or longer than 1024 bytes."));
        posting.groups.append(*group);
    }
    // Signature comes before Body, as write() puts them.
    Result<QString> signature = countedText(cursor, "Signature", MaxSignatureBytes);
    if (!signature)
        return signature.problem();
    headers.signature = *signature;
    Result<QString> body = countedText(cursor, "Body", MaxBodyBytes);
    if (!body)
        return body.problem();
    inputs.body = *body;
    // The cursor stands just past the body's LF, so any byte beyond it, even a lone LF, refuses
    // the file.
    if (!cursor.atEnd())
        return broken(cursor, QCoreApplication::translate("SavedPosting", "something follows the body."));
    return posting;
}

SavedPostings::SavedPostings(const QString &dataFolder)
    : m_folder(folderOf(dataFolder))
{
}

QString SavedPostings::folderOf(const QString &dataFolder)
{
    // Only builds the path; the folder is created by write().
    return QDir(dataFolder).filePath(u"postings"_s);
}

QStringList SavedPostings::names() const
{
    QStringList names;
    const QDir dir(m_folder);
    // QDir::Files lists regular files only, and nothing here checks that they parse, so a listed
    // name can still fail in read().
    for (const QString &file : dir.entryList({u"*"_s + postingSuffix}, QDir::Files, QDir::Name)) {
        const QString stem = file.chopped(postingSuffix.size());
        names.append(nameOf(stem));
    }
    // Sorted again after decoding, because the "%XX" escapes give the listing a different order
    // from that of the decoded names.
    names.sort();
    return names;
}

Result<QString> SavedPostings::pathOf(const QString &name) const
{
    // A name with blanks at either end is handed to fileStem() as an empty string rather than as
    // itself, so those blanks never reach the file name.
    const std::optional<QString> stem = DataFolder::fileStem(name.trimmed() == name ? name : QString());
    if (!stem)
        return Problem{QCoreApplication::translate(
                           "SavedPosting",
                           "\"%1\" cannot name a saved posting: give a name without a slash, not empty, not "
                           "\".\" or \"..\", without blanks around it.")
                           .arg(name)};
    return QDir(m_folder).filePath(*stem + postingSuffix);
}

Result<SavedPosting> SavedPostings::read(const QString &name) const
{
    const Result<QString> path = pathOf(name);
    if (!path)
        return path.problem();
    // Existence, link, type and size are checked on the path before the file is opened, so a link
    // or an oversized file is never opened.
    const QFileInfo info(*path);
    if (!info.exists())
        return Problem{QCoreApplication::translate("SavedPosting", "There is no saved posting \"%1\".").arg(name)};
    if (info.isSymLink() || !info.isFile())
        return Problem{QCoreApplication::translate("SavedPosting", "%1: not a plain file; it is not read.").arg(*path)};
    if (info.size() > SavedPostingFormat::MaxFileBytes)
        return Problem{QCoreApplication::translate("SavedPosting",
                                                   "%1: the file is larger than %2 bytes, more than any saved posting.")
                           .arg(*path)
                           .arg(SavedPostingFormat::MaxFileBytes)};
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return Problem{u"%1: %2"_s.arg(*path, file.errorString())};
    // Reads at most one byte past the limit, so a file that grew after the size check is caught by
    // SavedPostingFormat::read()'s own size check instead of being read without bound.
    const QByteArray bytes = file.read(SavedPostingFormat::MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Problem{u"%1: %2"_s.arg(*path, file.errorString())};
    Result<SavedPosting> posting = SavedPostingFormat::read(bytes);
    if (!posting)
        return Problem{u"%1: %2"_s.arg(*path, posting.errorString())};
    return posting;
}

Result<void> SavedPostings::write(const QString &name, const SavedPosting &posting) const
{
    const Result<QString> path = pathOf(name);
    if (!path)
        return path.problem();
    // A new folder is made with mode 0700. EEXIST is accepted only for a real directory:
    // QFileInfo::isDir() follows links, so isSymLink() is tested too, which refuses a link to a
    // directory.
    if (::mkdir(QFile::encodeName(m_folder).constData(), 0700) != 0 &&
        !(errno == EEXIST && QFileInfo(m_folder).isDir() && !QFileInfo(m_folder).isSymLink()))
        return Problem{QCoreApplication::translate("SavedPosting", "%1: the folder cannot be made (%2).")
                           .arg(m_folder, qt_error_string(errno))};
    // The whole text is built in memory and then handed to writeWholeFile().
    return writeWholeFile(*path, SavedPostingFormat::write(posting));
}

Result<void> SavedPostings::setLastRun(const QString &name, const QString &runId) const
{
    // A read-modify-write: a posting that no longer parses cannot have its last run recorded, and
    // the file is rewritten from the parsed form.
    Result<SavedPosting> posting = read(name);
    if (!posting)
        return posting.problem();
    posting->lastRun = runId;
    return write(name, *posting);
}

} // namespace Quorvane
