/*
 * Draws the program's icon and small round indicator lights with QPainter. Every coordinate is a
 * fraction of the pixmap's size, so one routine serves all sizes, and appIcon() collects renders
 * from 16 to 128 pixels.
 */
#include "AppIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace Quorvane {

QPixmap appIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // A blue rounded square with a white envelope and three small "copies" fanning out to the right:
    // one message, many groups.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0xbf));
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
    p.setBrush(Qt::white);
    const QRectF letter(s * 0.14, s * 0.30, s * 0.46, s * 0.36);
    p.drawRect(letter);
    // The fold line is 4% of the size but never thinner than one pixel: it is 1.0 at 16 px and
    // 1.92 at 48 px.
    QPen fold(QColor(0x1f, 0x5f, 0xbf), qMax(1.0, s * 0.04));
    p.setPen(fold);
    QPainterPath flap;
    flap.moveTo(letter.topLeft());
    flap.lineTo(letter.center().x(), letter.top() + letter.height() * 0.55);
    flap.lineTo(letter.topRight());
    p.drawPath(flap);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd0, 0x40));
    for (int i = 0; i < 3; ++i) {
        // The dots start at 26%, 44% and 62% of the height and are each 13% tall, so the last one
        // ends at 75%.
        const qreal y = s * (0.26 + 0.18 * i);
        p.drawEllipse(QRectF(s * 0.70, y, s * 0.13, s * 0.13));
    }
    return pixmap;
}

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(appIconPixmap(size));
    return icon;
}

QPixmap indicatorPixmap(const QColor &colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(160));
    p.setBrush(colour);
    // The ellipse is inset one pixel on every side, so its darker outline is not clipped at the
    // pixmap's edge.
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    return pixmap;
}

} // namespace Quorvane
