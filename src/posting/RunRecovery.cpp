#include "posting/RunRecovery.h"

#include "posting/JournalReader.h"
#include "posting/ReportFile.h"
#include "posting/RunHistory.h"
#include "posting/RunJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QList<Result<RunState>> RunRecovery::unfinishedRuns(const QString &folder)
{
    QList<Result<RunState>> runs = unfinished(folder);
    // A withdrawal or a correction is resumed by its own command, never as a posting run of its text.
    runs.removeIf([](const Result<RunState> &run) { return run && run->article.takeBack.isSet(); });
    return runs;
}

QList<RunState> RunRecovery::unfinishedTakeBacks(const QString &folder)
{
    QList<RunState> runs;
    for (const Result<RunState> &run : unfinished(folder)) {
        if (run && run->article.takeBack.isSet())
            runs.append(*run);
    }
    return runs;
}

QList<Result<RunState>> RunRecovery::unfinished(const QString &folder)
{
    const QDir dir(folder);
    // Names hold the start time, so name order is the order the runs began in.
    const QStringList names = dir.entryList({RunJournal::fileNamePattern()}, QDir::Files, QDir::Name);
    QList<Result<RunState>> found;
    QList<RunState> runs;
    QSet<QString> replaced;
    QSet<QString> inUse;
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        // A run under way (in this process or another) is read only for the journal it replaces.
        if (RunJournal::isInUse(path))
            inUse.insert(path);
        Result<RunState> state = JournalReader::read(path);
        if (!state) {
            if (!inUse.contains(path))
                found.append(state.problem());
            continue;
        }
        if (!state->continues.isEmpty())
            replaced.insert(state->continues);
        runs.append(std::move(state).value());
    }
    for (const RunState &run : std::as_const(runs)) {
        if (inUse.contains(run.path))
            continue;
        if (run.unfinished() && !replaced.contains(QFileInfo(run.path).fileName()))
            found.append(run);
        else if (run.started)
            (void)RunHistory::keep(run.path); // over: it belongs to the history of its run
        else
            QFile::remove(run.path); // cut off before anything was sent: no run to keep
    }
    return found;
}

QString RunRecovery::resumeQuestion(const RunState &state)
{
    using State = GroupOutcome::State;
    return QCoreApplication::translate(
               "RunRecovery", "A posting run to %1 groups did not finish (%2 posted, %3 failed, %4 left). Resume it?")
        .arg(QString::number(state.groups.size()), QString::number(state.count(State::Posted)),
             QString::number(state.count(State::Failed)),
             QString::number(state.count(State::Left) + state.count(State::Unknown)));
}

QString RunRecovery::abandonedText()
{
    return u"not posted: run abandoned"_s;
}

Result<void> RunRecovery::abandon(const RunState &state, ReportFile &report)
{
    Result<std::unique_ptr<RunJournal>> journal = RunJournal::reopen(state.path);
    if (!journal)
        return journal.problem();
    std::optional<Problem> first;
    for (const GroupOutcome &outcome : state.groups) {
        QString text;
        if (outcome.state == GroupOutcome::State::Left)
            text = abandonedText();
        else if (outcome.state == GroupOutcome::State::Unknown)
            text = u"not resolved: the article %1 was sent, but no verdict came; run abandoned"_s.arg(
                QString::fromLatin1(outcome.messageId));
        else
            continue;
        // The journal first: abandoning again after a crash never writes a record twice.
        const Result<void> recorded = outcome.state == GroupOutcome::State::Unknown
                                          ? (*journal)->unresolved(outcome.messageId, outcome.group, text)
                                          : (*journal)->failed(outcome.group, text);
        if (!recorded)
            return recorded;
        if (const Result<void> written = report.appendFailure(outcome.group, text.toUtf8()); !written && !first)
            first = Problem{u"%1: %2"_s.arg(report.path(), written.errorString())};
    }
    if (Result<void> finished = (*journal)->finish(); !finished)
        return finished;
    if (first)
        return *first;
    return {};
}

} // namespace Quorvane
