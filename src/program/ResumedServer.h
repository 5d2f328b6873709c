#pragma once

#include "app/Result.h"
#include "posting/RunArticle.h"
#include "servers/ServerProfile.h"

namespace Quorvane {

/**
 * Whether an unfinished run may go on with the server its journal names. The journal is only read
 * from the disk: the connection always takes its port and security from the stored server, so a
 * journal naming a server that is not stored (@p isStored false), or another port or security than
 * @p stored has, is refused. The Problem says what differs and what to do; the window and the
 * command line both ask this before a run is resumed.
 */
Result<void> checkResumedServer(const RunServer &journal, bool isStored, const ServerProfile &stored);

} // namespace Quorvane
