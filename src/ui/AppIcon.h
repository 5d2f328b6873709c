#pragma once

#include <QIcon>
#include <QPixmap>

namespace Quorvane {

/** The program's icon as a square pixmap of @p size pixels, drawn from the built-in SVG. */
QPixmap appIconPixmap(int size);
/** The program's icon in the usual sizes, for window icons. */
QIcon appIcon();

} // namespace Quorvane
