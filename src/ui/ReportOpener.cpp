/*
 * Checks that the report exists as a regular file, then hands it to the open action, turning each
 * failure into a message that names the file in the platform's path style.
 */
#include "ReportOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

Result<void> openReportFile(const OpenAction &open, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    // A folder at that path counts as no report, just like a missing file.
    if (!QFileInfo(path).isFile())
        return Problem{QCoreApplication::translate("ReportOpener",
                                                   "There is no report yet. It is written during a posting run, as %1.")
                           .arg(shown)};
    if (!open.openFile(path))
        return Problem{QCoreApplication::translate(
                           "ReportOpener",
                           "No program was found to show the report. It is the text file %1: open it with a text "
                           "editor.")
                           .arg(shown)};
    return {};
}

} // namespace Quorvane
