/*
 * Builds the translated count labels for the group list; cacheCountLabel() uses the "News Groups"
 * wording only for AllGroups and otherwise gives groupsCountLabel()'s text.
 */
#include "GroupLabels.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QString cacheCountLabel(GroupListFormat format, qsizetype count)
{
    if (format == GroupListFormat::AllGroups)
        return QCoreApplication::translate("GroupLabels", "%1 News Groups:").arg(count);
    return groupsCountLabel(count);
}

QString groupsCountLabel(qsizetype count)
{
    return QCoreApplication::translate("GroupLabels", "%1 Groups:").arg(count);
}

QString filterCountLabel(qsizetype count)
{
    return QCoreApplication::translate("GroupLabels", "%1 Group(s)").arg(count);
}

} // namespace Quorvane
