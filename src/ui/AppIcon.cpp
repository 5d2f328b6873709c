/*
 * Renders the built-in SVG into a transparent square pixmap for each requested size and gathers
 * six sizes into a QIcon. An SVG that fails to load yields a fully transparent pixmap.
 */
#include "AppIcon.h"

#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QPixmap appIconPixmap(int size)
{
    QSvgRenderer renderer(u":/icons/org.example.Quorvane.svg"_s);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    if (!renderer.isValid())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(appIconPixmap(size));
    return icon;
}

} // namespace Quorvane
