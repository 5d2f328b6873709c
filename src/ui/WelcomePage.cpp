#include "WelcomePage.h"

#include "AppIcon.h"
#include "PageParts.h"
#include "TextContrast.h"
#include "app/ProductInfo.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

WelcomePage::WelcomePage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *picture = namedWidget<QLabel>(u"picture"_s, this);
    picture->setPixmap(appIconPixmap(96));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAccessibleName(Product::applicationTitle());
    auto *welcome =
        namedLabel(u"Label6"_s, tr("Quorvane allows you to post a single message to multiple News Groups"), this);
    QFont f = welcome->font();
    f.setPointSize(12);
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
