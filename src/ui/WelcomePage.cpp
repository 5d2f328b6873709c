#include "WelcomePage.h"

#include "AppIcon.h"
#include "PageParts.h"
#include "TextContrast.h"
#include "UiFonts.h"
#include "app/ProductInfo.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

WelcomePage::WelcomePage(QWidget *parent)
    : QWidget(parent)
{
    // The text stands on the page's own window colour, which its readable colour is chosen against,
    // whatever colour the style gives the pane of the tabs.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *picture = namedWidget<QLabel>(u"picture"_s, this);
    picture->setPixmap(appIconPixmap(96));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAccessibleName(Product::applicationTitle());
    auto *welcome =
        namedLabel(u"Label6"_s, tr("Quorvane allows you to post a single message to multiple News Groups"), this);
    // The classic 12 points beside a 9 point desktop font, growing with it.
    QFont f = welcome->font();
    f.setPointSizeF(scaledPointSize(12));
    f.setBold(true);
    welcome->setFont(f);
    welcome->setAlignment(Qt::AlignCenter);
    welcome->setWordWrap(true);
    keepTextReadable(welcome);
    layout->addStretch(1);
    layout->addWidget(picture);
    layout->addSpacing(12);
    layout->addWidget(welcome);
    layout->addStretch(2);
}

} // namespace Quorvane
