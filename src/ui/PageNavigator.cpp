/*
 * Keeps the tab widget, the header band and the focus in step as the user moves through the six
 * pages. Every change of page, whether from a tab click, showPage() or Next and Previous in the
 * status strip, reaches showHeader() through the tabs' currentChanged signal. The titles and
 * instructions come from static tables.
 */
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
    // One connection covers every way of changing page, so the header band always matches the page
    // shown.
    connect(&m_tabs, &QTabWidget::currentChanged, this, &PageNavigator::showHeader);
    connect(&status, &StatusStrip::nextRequested, this, [this] {
        // Next on the last page (5) and Previous on the first (0) do nothing.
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
    // Out-of-range indexes are ignored, leaving the page as it is.
    if (index >= 0 && index < PageCount)
        m_tabs.setCurrentIndex(index);
}

QString PageNavigator::pageTitle(int page)
{
    // The titles are only marked for translation here; tr() looks them up when asked, in whatever
    // language is loaded at that time.
    static const char *const titles[PageCount] = {QT_TR_NOOP("Welcome"),     QT_TR_NOOP("News Server:"),
                                                  QT_TR_NOOP("News Groups"), QT_TR_NOOP("User Information"),
                                                  QT_TR_NOOP("Message"),     QT_TR_NOOP("Post message")};
    return page >= 0 && page < PageCount ? tr(titles[page]) : QString();
}

QString PageNavigator::pageInstruction(int page)
{
    switch (page) {
    case 0:
        // The welcome page shows the product's web address where other pages show an instruction.
        return Product::webAddress();
    case 1:
        return tr("Select a News Server or add a new server");
    case 2:
        return tr("List Of News Groups ");
    case 3:
        return tr("Enter Your User Information");
    case 4:
        return tr("Type The Subject and Body Of Your Message");
    case 5:
        return tr("Post Your Message");
    }
    return {};
}

void PageNavigator::showHeader(int index)
{
    m_header.title.setText(pageTitle(index));
    m_header.instruction.setText(pageInstruction(index));
    // Only the user page (3) and the message page (4) have a first field to focus.
    if (index == 3)
        m_user.focusFirstField();
    else if (index == 4)
        m_message.focusFirstField();
}

} // namespace Quorvane
