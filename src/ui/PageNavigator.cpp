#include "PageNavigator.h"

#include "MessagePage.h"
#include "StatusStrip.h"
#include "UserPage.h"
#include "app/ProductInfo.h"

#include <QLabel>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

PageNavigator::PageNavigator(QTabWidget &tabs, Header header, StatusStrip &status, UserPage &user, MessagePage &message,
                             QObject *parent)
    : QObject(parent)
    , m_tabs(tabs)
    , m_header(header)
    , m_user(user)
    , m_message(message)
{
    connect(&m_tabs, &QTabWidget::currentChanged, this, &PageNavigator::showHeader);
    connect(&status, &StatusStrip::nextRequested, this, [this] {
        if (currentPage() < PageCount - 1)
            showPage(currentPage() + 1);
    });
    connect(&status, &StatusStrip::previousRequested, this, [this] {
        if (currentPage() > 0)
            showPage(currentPage() - 1);
    });
}

int PageNavigator::currentPage() const
{
    return m_tabs.currentIndex();
}

void PageNavigator::showPage(int index)
{
    if (index >= 0 && index < PageCount)
        m_tabs.setCurrentIndex(index);
}

QString PageNavigator::pageTitle(int page)
{
    static const QString titles[PageCount] = {u"Welcome"_s,          u"News Server:"_s, u"News Groups"_s,
                                              u"User Information"_s, u"Message"_s,      u"Post message"_s};
    return page >= 0 && page < PageCount ? titles[page] : QString();
}

QString PageNavigator::pageInstruction(int page)
{
    switch (page) {
    case 0:
        return Product::webAddress();
    case 1:
        return u"Select a News Server or add a new server"_s;
    case 2:
        return u"List Of News Groups "_s;
    case 3:
        return u"Enter Your User Information"_s;
    case 4:
        return u"Type The Subject and Body Of Your Message"_s;
    case 5:
        return u"Post Your Message"_s;
    }
    return {};
}

void PageNavigator::showHeader(int index)
{
    m_header.title.setText(pageTitle(index));
    m_header.instruction.setText(pageInstruction(index));
    if (index == 3)
        m_user.focusFirstField();
    else if (index == 4)
        m_message.focusFirstField();
}

} // namespace Quorvane
