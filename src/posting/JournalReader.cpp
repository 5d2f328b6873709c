/*
 * Reads a run journal back into a RunState so a run can be resumed. read opens the file without
 * following a final symbolic link. It then checks, on the open descriptor and its folder, that the
 * file is a regular file of the current user that nobody else can write, and hands the bytes to a
 * fresh Parser. The Parser takes complete lines only. It wants the magic line first, then header
 * records (server, article, groups) up to "start", then event records that move groups from Left
 * to Unknown when sent and on to Posted or Failed, and finally "finished". Any record that is
 * malformed or out of place refuses the whole journal, naming its line.
 */
#include "posting/JournalReader.h"

#include "app/FileAccess.h"
#include "posting/Crosspost.h"
#include "posting/JournalFormat.h"
#include "posting/MessageId.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

using State = GroupOutcome::State;

/** @p text cut at its first @p count - 1 blanks: at most @p count pieces, the last one the rest. */
QList<QByteArrayView> split(QByteArrayView text, int count)
{
    QList<QByteArrayView> pieces;
    // This makes at most count - 1 cuts. For example, split("a b c d", 3) gives "a", "b", "c d",
    // while text with fewer blanks gives fewer pieces, and callers check the size. Empty text
    // gives one empty piece.
    while (pieces.size() < count - 1) {
        const qsizetype blank = text.indexOf(' ');
        if (blank < 0)
            break;
        pieces.append(text.first(blank));
        text = text.sliced(blank + 1);
    }
    pieces.append(text);
    return pieces;
}

/** Reads the records of one journal into a RunState. */
class Parser
{
public:
    Result<RunState> parse(const QByteArray &bytes);

private:
    bool record(QByteArrayView line);
    bool headerRecord(QByteArrayView keyword, QByteArrayView rest);
    bool eventRecord(QByteArrayView keyword, QByteArrayView rest);
    GroupOutcome *find(const QString &group, std::initializer_list<State> states);
    GroupOutcome *findOrAdd(const QString &group, std::initializer_list<State> states);

    void add(const QString &group);
    qsizetype sending(const QString &group, QByteArrayView id, const QList<qsizetype> &taken);
    /** The positions of the groups of @p name still waiting for the article @p id, or nothing. */
    std::optional<QList<qsizetype>> waiting(const QString &name, QByteArrayView id) const;
    bool settle(const QList<qsizetype> &positions, QByteArrayView id, State state, const QString &text);

    RunState m_state;
    // Body lines are kept in record order and joined with LF into the body only when parsing ends.
    QStringList m_body;
    QHash<QString, QList<qsizetype>> m_positions; ///< where each group name stands in m_state.groups
    /** The last "sending" record: its name and Message-ID; a "verdict" answers it. */
    QString m_lastName;
    QByteArray m_lastId;
    /** Message-IDs sent so far, and those whose article has its answer (never sent again). */
    QSet<QByteArray> m_sentIds;
    QSet<QByteArray> m_settledIds;
};

// Each member of the batch name takes the first position that is Unknown with this Message-ID and
// not already taken. A name listing a group twice therefore needs two such entries. If any member
// finds none, the result is nothing, so an answer is applied to all of a batch's groups or to none
// of them.
std::optional<QList<qsizetype>> Parser::waiting(const QString &name, QByteArrayView id) const
{
    QList<qsizetype> positions;
    for (const QString &member : batchGroups(name)) {
        bool found = false;
        for (const qsizetype position : m_positions.value(member)) {
            const GroupOutcome &outcome = m_state.groups.at(position);
            if (outcome.state == State::Unknown && outcome.messageId == id && !positions.contains(position)) {
                positions.append(position);
                found = true;
                break;
            }
        }
        if (!found)
            return std::nullopt;
    }
    return positions;
}

// Recording the id as settled makes a later "sending" with it fail. Clearing m_lastId makes a
// later "verdict" fail.
bool Parser::settle(const QList<qsizetype> &positions, QByteArrayView id, State state, const QString &text)
{
    for (const qsizetype position : positions) {
        m_state.groups[position].state = state;
        m_state.groups[position].text = text;
    }
    m_settledIds.insert(id.toByteArray());
    if (id == m_lastId)
        m_lastId.clear(); // answered: a second verdict contradicts the first
    return true;
}

// The position is recorded before the append, so it equals the index of the new entry. A name met
// twice gets two positions and two entries.
void Parser::add(const QString &group)
{
    m_positions[group].append(m_state.groups.size());
    m_state.groups.append(GroupOutcome{group, State::Left, {}, {}});
}

// A group reuses an Unknown entry with the same id, as on a resend, unless this record already
// took that position. Otherwise the first Left entry is used, or a new one is added. The result is
// an index rather than a pointer, because add may reallocate m_state.groups.
qsizetype Parser::sending(const QString &group, QByteArrayView id, const QList<qsizetype> &taken)
{
    GroupOutcome *outcome = nullptr;
    for (const qsizetype position : m_positions.value(group)) {
        GroupOutcome &candidate = m_state.groups[position];
        // Sent again with the same id after STAT found nothing (a name twice in one batch is two groups).
        if (!outcome && candidate.state == State::Unknown && candidate.messageId == id && !taken.contains(position))
            outcome = &candidate;
    }
    if (!outcome)
        outcome = findOrAdd(group, {State::Left});
    outcome->state = State::Unknown;
    outcome->messageId = id.toByteArray();
    // outcome points into m_state.groups as it stands after any add, so the difference is its
    // current index.
    return outcome - m_state.groups.data();
}

// States are tried in the order given, so find(group, {Left, Unknown}) prefers any Left entry over
// an Unknown one, whatever their positions.
GroupOutcome *Parser::find(const QString &group, std::initializer_list<State> states)
{
    const QList<qsizetype> positions = m_positions.value(group);
    for (const State wanted : states) {
        for (const qsizetype position : positions) {
            if (m_state.groups[position].state == wanted)
                return &m_state.groups[position];
        }
    }
    return nullptr;
}

GroupOutcome *Parser::findOrAdd(const QString &group, std::initializer_list<State> states)
{
    if (GroupOutcome *outcome = find(group, states))
        return outcome;
    // A group the run was not started with (the list changed during the run).
    add(group);
    return &m_state.groups.last();
}

Result<RunState> Parser::parse(const QByteArray &bytes)
{
    // Only bytes up to the last LF are read, so a final line without LF is ignored. Without any
    // LF, nothing is read and the journal counts as empty.
    const QByteArrayView whole = QByteArrayView(bytes).first(bytes.lastIndexOf('\n') + 1);
    qsizetype number = 0;
    qsizetype start = 0;
    while (start < whole.size()) {
        const qsizetype lineEnd = whole.indexOf('\n', start);
        // lineEnd is always found here, because whole ends in LF.
        const QByteArrayView line = whole.sliced(start, lineEnd - start);
        start = lineEnd + 1;
        ++number;
        if (number == 1) {
            if (line != JournalFormat::magic())
                return Problem{QCoreApplication::translate("JournalReader", "This is not a posting run journal.")};
            continue;
        }
        if (!record(line))
            return Problem{
                QCoreApplication::translate("JournalReader", "Line %1 of the journal is damaged.").arg(number)};
    }
    // number is 0 only when there is no complete line at all.
    if (number == 0)
        return Problem{QCoreApplication::translate("JournalReader", "The journal is empty.")};
    m_state.article.inputs.body = m_body.join(u'\n');
    return m_state;
}

bool Parser::record(QByteArrayView line)
{
    // Once "finished" has been read, any further record damages the journal.
    if (m_state.finished)
        return false;
    const QList<QByteArrayView> parts = split(line, 2);
    const QByteArrayView keyword = parts.constFirst();
    // A record without a blank has an empty rest.
    const QByteArrayView rest = parts.size() == 2 ? parts.constLast() : QByteArrayView();
    if (keyword == "start") {
        if (m_state.started)
            return false;
        m_state.started = true;
        m_state.startedAt = QDateTime::fromString(QString::fromLatin1(rest), Qt::ISODate);
        return true;
    }
    if (keyword == "finished") {
        // "finished" is accepted only after "start" and with nothing after the keyword. Anything
        // else returns false and refuses the journal.
        m_state.finished = m_state.started && parts.size() == 1;
        return m_state.finished;
    }
    // Records before "start" describe the run; those after it report what was sent.
    return m_state.started ? eventRecord(keyword, rest) : headerRecord(keyword, rest);
}

bool Parser::headerRecord(QByteArrayView keyword, QByteArrayView rest)
{
    if (keyword == "server") {
        // The server record holds a host as a word, a port and a security name.
        const QList<QByteArrayView> f = split(rest, 3);
        if (f.size() != 3)
            return false;
        const std::optional<QString> host = JournalFormat::unescape(f.at(0));
        bool ok = false;
        const uint port = f.at(1).toUInt(&ok);
        const std::optional<Security> security = JournalFormat::securityFromName(f.at(2));
        // The port must be between 1 and 65535, and the security name must be spelled exactly as
        // securityName writes it.
        if (!host || !ok || port == 0 || port > 65535 || !security)
            return false;
        m_state.article.server = RunServer{*host, quint16(port), *security};
        return true;
    }
    if (keyword == "interval") {
        // Held to the limits of a new run: a journal is data, not an order.
        bool ok = false;
        m_state.article.intervalSeconds = rest.toInt(&ok);
        return ok && m_state.article.intervalSeconds >= MinRunIntervalSeconds &&
               m_state.article.intervalSeconds <= MaxRunIntervalSeconds;
    }
    if (keyword == "target") {
        // "target <id> <groups>": an article of the run taken back, and its groups.
        const QList<QByteArrayView> f = split(rest, 2);
        const std::optional<QString> groups = f.size() == 2 ? JournalFormat::unescape(f.at(1)) : std::nullopt;
        // A target is accepted only after a "withdraws" or "supersedes" record, and its id must be
        // a well-formed Message-ID.
        if (!groups || !MessageId::isWellFormed(f.at(0)) || !m_state.article.takeBack.isSet())
            return false;
        m_state.article.takeBack.targets.append(EarlierArticle{f.at(0).toByteArray(), batchGroups(*groups)});
        return true;
    }
    if (keyword == "withdraws" || keyword == "supersedes") {
        const std::optional<QString> id = JournalFormat::unescape(rest);
        // Only one take-back per journal is allowed, and its run id must not be empty.
        if (!id || id->isEmpty() || m_state.article.takeBack.isSet())
            return false;
        m_state.article.takeBack.kind = keyword == "withdraws" ? TakeBack::Kind::Withdraw : TakeBack::Kind::Supersede;
        m_state.article.takeBack.runId = *id;
        return true;
    }
    if (keyword == "cancel-lock") {
        // "cancel-lock" takes no field, so "cancel-lock x" refuses the journal.
        m_state.article.cancelLock = rest.isEmpty();
        return m_state.article.cancelLock;
    }
    if (keyword == "per-article") {
        bool ok = false;
        const int size = rest.toInt(&ok);
        if (!ok || size < MinGroupsPerArticle || size > MaxGroupsPerArticle)
            return false;
        m_state.article.groupsPerArticle = size;
        return true;
    }
    const std::optional<QString> value = JournalFormat::unescape(rest);
    if (!value)
        return false;
    // Each "body" record adds one line. A "group" record past MaxRunGroups falls through to the
    // final else and refuses the journal.
    PostInputs &inputs = m_state.article.inputs;
    if (keyword == "from")
        inputs.senderName = *value;
    else if (keyword == "email")
        inputs.senderAddress = *value;
    else if (keyword == "subject")
        inputs.subject = *value;
    else if (keyword == "body")
        m_body.append(*value);
    else if (keyword == "followup-to")
        m_state.article.followupTo = batchGroups(*value);
    else if (keyword == "group" && m_state.groups.size() < MaxRunGroups)
        add(*value);
    else if (keyword == "continues")
        m_state.continues = *value;
    else
        return false;
    return true;
}

bool Parser::eventRecord(QByteArrayView keyword, QByteArrayView rest)
{
    // Records that name the article: "sending <id> <name>", "found <id> <name> <reply>" (STAT found
    // it) and "unresolved <id> <name> <reason>" (left for the user).
    const bool named = keyword == "sending" || keyword == "found" || keyword == "unresolved";
    if (named) {
        // "sending" has the id and the name as its last field. The other two have the id, the name
        // as a word and then a text.
        const QList<QByteArrayView> f = split(rest, keyword == "sending" ? 2 : 3);
        if (f.size() != (keyword == "sending" ? 2 : 3) || !MessageId::isWellFormed(f.at(0)))
            return false;
        const QByteArrayView id = f.at(0);
        const std::optional<QString> name =
            JournalFormat::unescape(f.at(1)); // the last field of "sending", a word otherwise
        if (!name)
            return false;
        if (keyword == "sending") {
            // An article that has its answer is never sent again; one still waiting may be (after
            // STAT found nothing), to the same groups only.
            if (m_settledIds.contains(id.toByteArray()))
                return false;
            // A Message-ID already sent may come again only when every group of its name still
            // waits for it.
            const bool known = m_sentIds.contains(id.toByteArray());
            if (known && !waiting(*name, id))
                return false;
            m_sentIds.insert(id.toByteArray());
            QList<qsizetype> taken; // positions, which stay valid while groups are added
            for (const QString &group : batchGroups(*name))
                taken.append(sending(group, id, taken));
            // This is remembered so that the next "verdict" can only answer this article.
            m_lastName = *name;
            m_lastId = id.toByteArray();
            return true;
        }
        const std::optional<QString> text = JournalFormat::unescape(f.at(2));
        // "found" and "unresolved" settle whichever waiting article has this id, which need not be
        // the one sent last.
        const std::optional<QList<qsizetype>> positions = waiting(*name, id);
        if (!text || !positions)
            return false;
        return settle(*positions, id, keyword == "found" ? State::Posted : State::Failed, *text);
    }

    // "verdict" holds a group name, a code and a text. The other keywords hold a group name and a
    // text that is the rest of the line.
    const QList<QByteArrayView> f = split(rest, keyword == "verdict" ? 3 : 2);
    if (f.size() < 2)
        return false;
    const std::optional<QString> group = JournalFormat::unescape(f.at(0));
    const std::optional<QString> text = JournalFormat::unescape(f.constLast());
    if (!group || !text)
        return false;
    if (keyword == "verdict") {
        // The answer to the last article sent, which must name the same groups and have no answer yet.
        bool ok = false;
        // The code must be a number, and only 240, the NNTP reply for an article received, counts
        // as posted.
        const int code = f.size() == 3 ? f.at(1).toInt(&ok) : 0;
        // m_lastId is empty before any "sending" and after its answer, so a verdict at those times
        // is refused.
        if (!ok || m_lastId.isEmpty() || *group != m_lastName)
            return false;
        const std::optional<QList<qsizetype>> positions = waiting(*group, m_lastId);
        if (!positions)
            return false;
        // This passes a copy, so the view that settle receives does not refer to the m_lastId it
        // clears.
        return settle(*positions, QByteArray(m_lastId), code == 240 ? State::Posted : State::Failed, *text);
    }
    if (keyword == "confirmed") {
        // Written by earlier versions, without the Message-ID: the first group of the name still waiting.
        for (const QString &member : batchGroups(*group)) {
            // Each member takes the first of its entries still Unknown, whatever its Message-ID.
            GroupOutcome *outcome = find(member, {State::Unknown});
            if (!outcome)
                return false;
            outcome->state = State::Posted;
            outcome->text = *text;
        }
        return true;
    }
    if (keyword == "failed") {
        // A group never sent (earlier versions also ended an article sent without a verdict so).
        GroupOutcome *outcome = findOrAdd(*group, {State::Left, State::Unknown});
        outcome->state = State::Failed;
        outcome->text = *text;
        return true;
    }
    // An event keyword not handled above refuses the journal.
    return false;
}

} // namespace

Result<RunState> JournalReader::read(const QString &path)
{
    // Opened first, then checked on the open file: what is checked is what is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ELOOP)
            return Problem{
                QCoreApplication::translate("JournalReader", "%1: a run journal is never read through a symbolic link.")
                    .arg(path)};
        return Problem{u"%1: %2"_s.arg(path, qt_error_string(errno))};
    }
    QFile file;
    // From here the QFile closes the descriptor. Only a failed open leaves it to be closed by
    // hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Problem{u"%1: %2"_s.arg(path, file.errorString())};
    }
    // The file checks run on the descriptor that is read. The folder is the absolute path of the
    // folder named in path.
    if (const QString refusal = trustProblem(fd, QFileInfo(path).absolutePath()); !refusal.isEmpty())
        return Problem{u"%1: %2"_s.arg(path, refusal)};
    Result<RunState> state = parse(file.readAll());
    if (!state)
        return Problem{u"%1: %2"_s.arg(path, state.problem().message)};
    // The path is recorded on the state so the resumed run knows where its journal is.
    state->path = path;
    return state;
}

QString JournalReader::trustProblem(int fd, const QString &folder)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return qt_error_string(errno);
    // A FIFO, device or folder is refused here, before anything is read.
    if (!S_ISREG(info.st_mode))
        return QCoreApplication::translate("JournalReader", "it is not a regular file, so it is not resumed.");
    // Ownership is compared with the effective user id of this process.
    if (info.st_uid != ::geteuid())
        return QCoreApplication::translate(
                   "JournalReader",
                   "it belongs to another user (user id %1), so it is not resumed: a run journal decides what is "
                   "posted, and only its owner's are trusted.")
            .arg(info.st_uid);
    // Write permission for group or others refuses the file, whatever its owner.
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return QCoreApplication::translate(
            "JournalReader", "others can write to it, so it is not resumed: anyone could have changed what it posts.");
    if (isWritableByOthers(folder))
        return QCoreApplication::translate(
                   "JournalReader",
                   "others can write to its folder %1, so it is not resumed: anyone could have put it there.")
            .arg(folder);
    return {};
}

Result<RunState> JournalReader::parse(const QByteArray &bytes)
{
    // Each call uses a new Parser, so nothing from an earlier journal carries over.
    return Parser().parse(bytes);
}

} // namespace Quorvane
