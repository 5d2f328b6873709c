#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace Quorvane {

/** The program's icon, drawn at @p size pixels. */
QPixmap appIconPixmap(int size);
QIcon appIcon();
/** A small round indicator light of @p colour, @p size pixels square. */
QPixmap indicatorPixmap(const QColor &colour, int size = 13);

} // namespace Quorvane
