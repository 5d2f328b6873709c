#pragma once

#include <QColor>
#include <QPixmap>

namespace Quorvane {

/** A small round indicator light of @p colour, @p size pixels square. */
QPixmap indicatorPixmap(const QColor &colour, int size = 13);

} // namespace Quorvane
