/*
 * Reads the run history, a "history" subfolder of the journal folder, where keep() moves journals.
 * runs() reads every journal there and links the parts of a run into chains through their
 * continues field. It merges each finished chain into one PastRun with its notes file, adds notes
 * for take-back runs, and sorts the runs newest first. run(), remove() and addNote() find a run
 * through runs(), so each call reads the folder again.
 */
#include "posting/RunHistory.h"
#include "app/FileAccess.h"

#include "app/ControlEscapes.h"
#include "posting/JournalFormat.h"
#include "posting/JournalReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

const QString journalSuffix = u".journal"_s;
const QString notesSuffix = u".notes"_s;

QString idOf(const QString &fileName)
{
    // Names come through the "*.journal" filter, so the suffix is always there: "run-42.journal"
    // gives "42", and "x.journal" gives "x".
    QString id = fileName.chopped(journalSuffix.size());
    if (id.startsWith(u"run-"_s))
        id.remove(0, 4);
    return id;
}

/** Creates @p folder for the user alone when it is missing. */
bool makeFolder(const QString &folder)
{
    // An existing folder is accepted only when it is a directory and not a symbolic link; the 0700
    // mode applies only to a folder created here.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0)
        return true;
    return errno == EEXIST && QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink();
}

/** The final outcomes of every part, in the run's order: the groups a later part took over are its. */
RunState merged(const QList<RunState> &states)
{
    // The last part gives the article, server and flags of the merged run; only the groups and the
    // start time are rebuilt.
    RunState run = states.constLast();
    run.groups.clear();
    for (const RunState &part : states) {
        for (const GroupOutcome &outcome : part.groups) {
            // Earlier parts keep only their final outcomes, Posted or Failed, while every outcome
            // of the last part is kept. A group left open in one part therefore shows through the
            // part that took it over.
            if (outcome.state == GroupOutcome::State::Posted || outcome.state == GroupOutcome::State::Failed ||
                &part == &states.constLast())
                run.groups.append(outcome);
        }
    }
    run.startedAt = states.constFirst().startedAt;
    return run;
}

QList<RunNote> readNotes(const QString &path)
{
    QList<RunNote> notes;
    QFile file(path);
    // A notes file that is a symbolic link, or that cannot be opened, gives no notes rather than
    // an error.
    if (QFileInfo(path).isSymLink() || !file.open(QIODevice::ReadOnly))
        return notes;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!line.endsWith('\n'))
            break; // cut off while it was written
        const qsizetype blank = line.indexOf(' ');
        // A line is an ISO time, a blank, and the escaped text without its LF; a line with no
        // blank, or text that does not unescape, is skipped below.
        const std::optional<QString> text = JournalFormat::unescape(QByteArrayView(line).sliced(blank + 1).chopped(1));
        if (blank < 0 || !text)
            continue;
        notes.append(RunNote{QDateTime::fromString(QString::fromLatin1(line.left(blank)), Qt::ISODate), *text});
    }
    return notes;
}

/** What a withdrawal or correction in the history did to its run, as a note on that run. */
void addTakeBackNotes(QList<PastRun> &runs)
{
    // Maps each run id to its position, so a take-back run finds the run it names; a take-back
    // whose target is not listed adds nothing.
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < runs.size(); ++i)
        index.insert(runs.at(i).id, i);
    for (const PastRun &run : std::as_const(runs)) {
        const TakeBack &takeBack = run.state.article.takeBack;
        const auto target = index.constFind(takeBack.runId);
        if (!takeBack.isSet() || target == index.constEnd())
            continue;
        const bool withdraw = takeBack.kind == TakeBack::Kind::Withdraw;
        const QString text = withdraw ? u"withdrawn (run %1): %2 cancels sent, %3 refused"_s
                                      : u"corrected (run %1): %2 articles replaced, %3 refused"_s;
        // The note goes on the target run, stamped with the take-back run's start, and counts that
        // run's own posted and failed groups. Supersede and Replace both get the corrected
        // wording.
        runs[*target].notes.append(RunNote{run.startedAt, text.arg(run.id).arg(run.posted()).arg(run.failed())});
    }
    for (PastRun &run : runs) {
        // stable_sort keeps notes with equal times in the order they were added: notes read from
        // the file first, then take-back notes.
        std::stable_sort(run.notes.begin(), run.notes.end(),
                         [](const RunNote &a, const RunNote &b) { return a.when < b.when; });
    }
}

} // namespace

QList<EarlierArticle> PastRun::postedArticles() const
{
    QList<EarlierArticle> articles;
    QHash<QByteArray, qsizetype> index;
    // Groups that share a Message-ID were one crossposted article, so they fold into one
    // EarlierArticle in the run's order. Outcomes that are not Posted, or that have no Message-ID,
    // are left out.
    for (const GroupOutcome &outcome : state.groups) {
        if (outcome.state != GroupOutcome::State::Posted || outcome.messageId.isEmpty())
            continue;
        const auto found = index.constFind(outcome.messageId);
        if (found != index.constEnd()) {
            articles[*found].groups.append(outcome.group);
            continue;
        }
        index.insert(outcome.messageId, articles.size());
        articles.append(EarlierArticle{outcome.messageId, {outcome.group}});
    }
    return articles;
}

QString PastRun::subjectText() const
{
    const TakeBack &takeBack = state.article.takeBack;
    const QString subject = state.article.inputs.subject;
    if (takeBack.kind == TakeBack::Kind::Withdraw)
        return u"Withdrawal of %1: %2"_s.arg(takeBack.runId, subject);
    if (takeBack.kind == TakeBack::Kind::Supersede)
        return u"Correction of %1: %2"_s.arg(takeBack.runId, subject);
    return subject;
}

QString PastRun::listLine() const
{
    QString line = u"%1  %2  %3  %4 posted, %5 failed  %6"_s.arg(
        id, startedAt.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s), state.article.server.host,
        QString::number(posted()), QString::number(failed()), subjectText());
    if (!notes.isEmpty())
        line += u"  ("_s + notesText() + u')';
    // The whole line is escaped, so a subject or note holding control characters still gives one
    // line.
    return QString::fromUtf8(escapedControls(line.toUtf8()));
}

QString PastRun::notesText() const
{
    QStringList texts;
    for (const RunNote &note : notes)
        texts.append(note.text);
    return texts.join(u"; "_s);
}

RunHistory::RunHistory(const QString &journalFolder)
    : m_folder(folderOf(journalFolder))
{
}

QString RunHistory::folderOf(const QString &journalFolder)
{
    return QDir(journalFolder).filePath(u"history"_s);
}

Result<void> RunHistory::keep(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = folderOf(info.absolutePath());
    const QString target = QDir(folder).filePath(info.fileName());
    // rename() moves the journal in one step; both folders are then synced.
    if (makeFolder(folder) &&
        ::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) == 0) {
        syncFolder(folder);
        syncFolder(info.absolutePath());
        return {};
    }
    // errno is read before QFile::remove, which could change it. The journal is removed even
    // though it could not be kept.
    const QString why = qt_error_string(errno);
    QFile::remove(path);
    return Problem{
        QCoreApplication::translate("RunHistory", "%1 could not be kept in the run history (%2).").arg(path, why)};
}

QList<PastRun> RunHistory::runs(QStringList *problems) const
{
    const QDir dir(m_folder);
    // The names come in name order, but the states are gathered in a QHash, so only the sort at
    // the end sets the order of the runs.
    const QStringList names = dir.entryList({u"*"_s + journalSuffix}, QDir::Files, QDir::Name);
    QHash<QString, RunState> states;
    QHash<QString, QString> continuedBy; // earlier part -> the part that continues it
    for (const QString &name : names) {
        Result<RunState> state = JournalReader::read(dir.filePath(name));
        // A journal that cannot be read is left out; its problem is added only when the caller
        // asked for problems.
        if (!state) {
            if (problems)
                problems->append(state.problem().message);
            continue;
        }
        if (!state->continues.isEmpty())
            continuedBy.insert(state->continues, name);
        states.insert(name, std::move(state).value());
    }
    QList<PastRun> runs;
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        // A chain starts at a part that continues nothing kept here.
        if (!it->continues.isEmpty() && states.contains(it->continues))
            continue;
        // Part A, which continues nothing, and part B, which continues A, give the chain A, B,
        // listed under A's id.
        QList<RunState> parts{*it};
        QString name = it.key();
        // Bounded: names repeat only in a forged history, which must not hang the listing.
        while (continuedBy.contains(name) && states.contains(continuedBy.value(name)) &&
               parts.size() <= states.size()) {
            name = continuedBy.value(name);
            parts.append(states.value(name));
        }
        const RunState &last = parts.constLast();
        // A chain is listed only when its last part is finished, or was started and has nothing
        // unfinished.
        if (!last.finished && (!last.started || last.unfinished()))
            continue; // its last part is still under way or waits to be resumed
        PastRun run;
        run.id = idOf(it.key());
        run.state = merged(parts);
        run.startedAt = run.state.startedAt;
        run.notes = readNotes(dir.filePath(run.id + notesSuffix));
        for (const RunState &part : std::as_const(parts))
            run.files.append(part.path);
        // The notes file is listed even when it does not exist; remove() counts a missing file as
        // removed.
        run.files.append(dir.filePath(run.id + notesSuffix));
        runs.append(std::move(run));
    }
    addTakeBackNotes(runs);
    // Newest first; runs started at the same moment are ordered by id, the larger first.
    std::sort(runs.begin(), runs.end(), [](const PastRun &a, const PastRun &b) {
        return a.startedAt != b.startedAt ? a.startedAt > b.startedAt : a.id > b.id;
    });
    return runs;
}

Result<PastRun> RunHistory::run(const QString &id) const
{
    const QList<PastRun> all = runs();
    if (id == lastName()) {
        if (all.isEmpty())
            return Problem{QCoreApplication::translate("RunHistory", "The run history is empty.")};
        return all.constFirst();
    }
    for (const PastRun &run : all) {
        if (run.id == id)
            return run;
    }
    return Problem{QCoreApplication::translate("RunHistory", "There is no run \"%1\" in the history.").arg(id)};
}

Result<void> RunHistory::remove(const QString &id)
{
    const Result<PastRun> found = run(id);
    if (!found)
        return found.problem();
    for (const QString &file : found->files) {
        // Removal stops at the first file that is still there, and the files after it are left in
        // place.
        if (!QFile::remove(file) && QFileInfo::exists(file))
            return Problem{QCoreApplication::translate("RunHistory", "%1 could not be removed.").arg(file)};
    }
    syncFolder(m_folder);
    return {};
}

Result<void> RunHistory::addNote(const QString &id, const QString &text)
{
    const Result<PastRun> found = run(id);
    if (!found)
        return found.problem();
    const QString path = QDir(m_folder).filePath(found->id + notesSuffix);
    // One note per line: the UTC time in ISO form, a blank, and the text in JournalFormat's
    // escaped form, which readNotes() reads back.
    const QByteArray line =
        QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + ' ' + JournalFormat::text(text) + '\n';
    // O_APPEND puts each note at the end in one write, O_NOFOLLOW refuses a symbolic link, and
    // 0600 applies when the file is created.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Problem{u"%1: %2"_s.arg(path, qt_error_string(errno))};
    // A short write or a failed fdatasync counts as a failure; errno is saved before close() can
    // change it.
    const bool written = ::write(fd, line.constData(), size_t(line.size())) == line.size() && ::fdatasync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!written)
        return Problem{u"%1: %2"_s.arg(path, qt_error_string(error))};
    return {};
}

} // namespace Quorvane
