#pragma once

#include <QFont>

namespace Quorvane {

/**
 * Verdana (where it is not installed, the font system picks a close one) at the classic 8.25 points
 * beside a 9 point desktop font, and in the same proportion to any other: the dialogs' texts grow
 * and shrink with the desktop's font like everything around them.
 */
QFont verdanaFont();

/** @p classicPoints, a size beside a 9 point desktop font, beside the desktop's font as it is now. */
double scaledPointSize(double classicPoints);

} // namespace Quorvane
