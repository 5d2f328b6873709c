#pragma once

#include "app/Result.h"
#include "posting/RunState.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Quorvane {

class ReportFile;

/**
 * @short What start-up needs for runs that did not finish: finding them, the question, abandoning.
 *
 * Resuming is the run's own business (PostingRun::adopt()); this class only reads and closes
 * journals. Works on files only, no widgets.
 */
class RunRecovery
{
public:
    /**
     * The runs in @p folder whose journals say they did not finish, oldest first; journals of runs
     * under way (in use, see RunJournal::isInUse()) are not looked at. Journals that are
     * over (finished, cut off before anything was sent, nothing left to do, or replaced by a later
     * journal of the same run) are removed on the way. A journal that cannot be read is left as it is
     * and its Problem is in the list, before the runs.
     */
    static QList<Result<RunState>> unfinishedRuns(const QString &folder);

    /** "A posting run to N groups did not finish (P posted, F failed, R left). Resume it?" */
    static QString resumeQuestion(const RunState &state);

    /**
     * Gives the run up: every group left gets the report record "not posted: run abandoned", every
     * group whose verdict is unknown a record naming its Message-ID, each recorded in the journal
     * first; then the journal is finished (removed). A failed report record does not stop it; the
     * result names the first problem.
     */
    static Result<void> abandon(const RunState &state, ReportFile &report);

    /** The report text of a group left when its run is abandoned. */
    static QString abandonedText();
};

} // namespace Quorvane
