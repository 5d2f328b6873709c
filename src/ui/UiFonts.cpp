#include "UiFonts.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QFont verdanaFont()
{
    QFont font(u"Verdana"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

} // namespace Quorvane
