/*
 * Paints an antialiased disc of the given colour with a darker outline, inset one pixel, on a
 * transparent square pixmap.
 */
#include "IndicatorLight.h"

#include <QPainter>

namespace Quorvane {

QPixmap indicatorPixmap(const QColor &colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(160));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    return pixmap;
}

} // namespace Quorvane
