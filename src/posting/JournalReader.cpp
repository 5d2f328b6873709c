#include "posting/JournalReader.h"

#include "posting/Crosspost.h"
#include "posting/JournalFormat.h"
#include "posting/MessageId.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

using State = GroupOutcome::State;

/** @p text cut at its first @p count - 1 blanks: at most @p count pieces, the last one the rest. */
QList<QByteArrayView> split(QByteArrayView text, int count)
{
    QList<QByteArrayView> pieces;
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

    RunState m_state;
    QStringList m_body;
    QHash<QString, QList<qsizetype>> m_positions; ///< where each group name stands in m_state.groups
};

void Parser::add(const QString &group)
{
    m_positions[group].append(m_state.groups.size());
    m_state.groups.append(GroupOutcome{group, State::Left, {}, {}});
}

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
    return outcome - m_state.groups.data();
}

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
    const QByteArrayView whole = QByteArrayView(bytes).first(bytes.lastIndexOf('\n') + 1);
    qsizetype number = 0;
    qsizetype start = 0;
    while (start < whole.size()) {
        const qsizetype lineEnd = whole.indexOf('\n', start);
        const QByteArrayView line = whole.sliced(start, lineEnd - start);
        start = lineEnd + 1;
        ++number;
        if (number == 1) {
            if (line != JournalFormat::magic())
                return Problem{u"This is not a posting run journal."_s};
            continue;
        }
        if (!record(line))
            return Problem{u"Line %1 of the journal is damaged."_s.arg(number)};
    }
    if (number == 0)
        return Problem{u"The journal is empty."_s};
    m_state.article.inputs.body = m_body.join(u'\n');
    return m_state;
}

bool Parser::record(QByteArrayView line)
{
    if (m_state.finished)
        return false;
    const QList<QByteArrayView> parts = split(line, 2);
    const QByteArrayView keyword = parts.constFirst();
    const QByteArrayView rest = parts.size() == 2 ? parts.constLast() : QByteArrayView();
    if (keyword == "start") {
        if (m_state.started)
            return false;
        m_state.started = true;
        m_state.startedAt = QDateTime::fromString(QString::fromLatin1(rest), Qt::ISODate);
        return true;
    }
    if (keyword == "finished") {
        m_state.finished = m_state.started && parts.size() == 1;
        return m_state.finished;
    }
    return m_state.started ? eventRecord(keyword, rest) : headerRecord(keyword, rest);
}

bool Parser::headerRecord(QByteArrayView keyword, QByteArrayView rest)
{
    if (keyword == "server") {
        const QList<QByteArrayView> f = split(rest, 3);
        if (f.size() != 3)
            return false;
        const std::optional<QString> host = JournalFormat::unescape(f.at(0));
        bool ok = false;
        const uint port = f.at(1).toUInt(&ok);
        const std::optional<Security> security = JournalFormat::securityFromName(f.at(2));
        if (!host || !ok || port == 0 || port > 65535 || !security)
            return false;
        m_state.article.server = RunServer{*host, quint16(port), *security};
        return true;
    }
    if (keyword == "interval") {
        bool ok = false;
        m_state.article.intervalSeconds = rest.toInt(&ok);
        return ok;
    }
    if (keyword == "target") {
        // "target <id> <groups>": an article of the run taken back, and its groups.
        const QList<QByteArrayView> f = split(rest, 2);
        const std::optional<QString> groups = f.size() == 2 ? JournalFormat::unescape(f.at(1)) : std::nullopt;
        if (!groups || !MessageId::isWellFormed(f.at(0)) || !m_state.article.takeBack.isSet())
            return false;
        m_state.article.takeBack.targets.append(EarlierArticle{f.at(0).toByteArray(), batchGroups(*groups)});
        return true;
    }
    if (keyword == "withdraws" || keyword == "supersedes") {
        const std::optional<QString> id = JournalFormat::unescape(rest);
        if (!id || id->isEmpty() || m_state.article.takeBack.isSet())
            return false;
        m_state.article.takeBack.kind = keyword == "withdraws" ? TakeBack::Kind::Withdraw : TakeBack::Kind::Supersede;
        m_state.article.takeBack.runId = *id;
        return true;
    }
    if (keyword == "cancel-lock") {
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
    else if (keyword == "group")
        add(*value);
    else if (keyword == "continues")
        m_state.continues = *value;
    else
        return false;
    return true;
}

bool Parser::eventRecord(QByteArrayView keyword, QByteArrayView rest)
{
    const QList<QByteArrayView> f = split(rest, keyword == "verdict" ? 3 : 2);
    if (f.size() < 2)
        return false;
    if (keyword == "sending") {
        // "sending <id> <group or batch>": the name is the rest of the line.
        const QByteArrayView id = f.at(0);
        const std::optional<QString> name = JournalFormat::unescape(f.at(1));
        if (!name || !MessageId::isWellFormed(id))
            return false;
        QList<qsizetype> taken; // positions, which stay valid while groups are added
        for (const QString &group : batchGroups(*name))
            taken.append(sending(group, id, taken));
        return true;
    }
    const std::optional<QString> group = JournalFormat::unescape(f.at(0));
    const std::optional<QString> text = JournalFormat::unescape(f.constLast());
    if (!group || !text)
        return false;
    if (keyword == "verdict" || keyword == "confirmed") {
        int code = 240;
        if (keyword == "verdict") {
            bool ok = false;
            code = f.size() == 3 ? f.at(1).toInt(&ok) : 0;
            if (!ok)
                return false;
        }
        // A batch's verdict is the verdict of each of its groups.
        for (const QString &member : batchGroups(*group)) {
            GroupOutcome *outcome = find(member, {State::Unknown});
            if (!outcome)
                return false;
            outcome->state = code == 240 ? State::Posted : State::Failed;
            outcome->text = *text;
        }
        return true;
    }
    if (keyword == "failed") {
        GroupOutcome *outcome = findOrAdd(*group, {State::Left, State::Unknown});
        outcome->state = State::Failed;
        outcome->text = *text;
        return true;
    }
    return false;
}

} // namespace

Result<RunState> JournalReader::read(const QString &path)
{
    if (QFileInfo(path).isSymLink())
        return Problem{u"%1: a run journal is never read through a symbolic link."_s.arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Problem{u"%1: %2"_s.arg(path, file.errorString())};
    Result<RunState> state = parse(file.readAll());
    if (!state)
        return Problem{u"%1: %2"_s.arg(path, state.problem().message)};
    state->path = path;
    return state;
}

Result<RunState> JournalReader::parse(const QByteArray &bytes)
{
    return Parser().parse(bytes);
}

} // namespace Quorvane
