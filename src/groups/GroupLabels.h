#pragma once

#include "GroupListFormat.h"

#include <QString>

namespace Quorvane {

/** The count label after a cache load: "120 News Groups:" in AllGroups, "120 Groups:" otherwise. */
QString cacheCountLabel(GroupListFormat format, qsizetype count);
/** The count label after Open List and Delete: "120 Groups:". */
QString groupsCountLabel(qsizetype count);
/** The count label after a filter pass: "120 Group(s)". */
QString filterCountLabel(qsizetype count);

} // namespace Quorvane
