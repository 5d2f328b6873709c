#pragma once

#include <QFont>

namespace Quorvane {

/** Verdana at 8.25 points; where Verdana is not installed, the font system picks a close one. */
QFont verdanaFont();

} // namespace Quorvane
