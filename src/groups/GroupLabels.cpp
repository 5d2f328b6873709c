#include "GroupLabels.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QString cacheCountLabel(GroupListFormat format, qsizetype count)
{
    if (format == GroupListFormat::AllGroups)
        return QString::number(count) + u" News Groups:"_s;
    return groupsCountLabel(count);
}

QString groupsCountLabel(qsizetype count)
{
    return QString::number(count) + u" Groups:"_s;
}

QString filterCountLabel(qsizetype count)
{
    return QString::number(count) + u" Group(s)"_s;
}

} // namespace Quorvane
