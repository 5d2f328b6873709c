#pragma once

#include "app/Result.h"
#include "platform/OpenAction.h"

#include <QString>

namespace Quorvane {

/**
 * Opens the report @p path with @p open. The problem says what went wrong in words the user can
 * act on: there is no report yet (none is written before the first posting run), or nothing on
 * this computer could show it (the report's place is named, to open it by hand).
 */
Result<void> openReportFile(const OpenAction &open, const QString &path);

} // namespace Quorvane
