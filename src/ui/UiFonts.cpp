#include "UiFonts.h"

#include <QGuiApplication>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/** The classic texts' size, and the desktop font size the classic sizes go with. */
constexpr double kClassicPoints = 8.25;
constexpr double kClassicDesktopPoints = 9.0;

} // namespace

double scaledPointSize(double classicPoints)
{
    const double desktopPoints = QGuiApplication::font().pointSizeF();
    if (desktopPoints <= 0)
        return classicPoints;
    return classicPoints * desktopPoints / kClassicDesktopPoints;
}

QFont verdanaFont()
{
    QFont font(u"Verdana"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(scaledPointSize(kClassicPoints));
    return font;
}

} // namespace Quorvane
