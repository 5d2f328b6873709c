/*
 * Lays out the group list page on a grid: the framed list spans rows 0 to 4 of columns 0 and 1,
 * and the four buttons stack in column 2. The count and format labels share row 5, and the
 * description takes row 6 across all three columns. Button clicks and the pop-up's Delete become
 * the page's request signals. The window-menu actions click the matching buttons, so both routes
 * end in the same signal. The list's signals open the pop-up at the given point or, for the Delete
 * key, ask for deletion only while Delete is enabled. applyControlStates decides which of these
 * can be used.
 */
#include "GroupsPage.h"

#include "ControlState.h"
#include "GroupListView.h"
#include "PageParts.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QMenu>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

GroupsPage::GroupsPage(QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    auto *frame = namedWidget<QFrame>(u"fragroups"_s, this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    m_list = new GroupListView(frame);
    frameLayout->addWidget(m_list);
    // Five rows tall and two columns wide, so the buttons in rows 0 to 3 and the stretching row 4
    // sit beside it.
    grid->addWidget(frame, 0, 0, 5, 2);

    m_getGroups = namedButton(u"cmdgetgroups"_s, tr("Do&wnload News Groups"), this);
    m_openList = namedButton(u"cmdopenlist"_s, tr("Open &List"), this);
    m_saveList = namedButton(u"cmdsavelist"_s, tr("&Save List"), this);
    m_filter = namedButton(u"cmdfilter"_s, tr("F&ilter Groups"), this);
    int row = 0;
    for (QPushButton *b : {m_getGroups, m_openList, m_saveList, m_filter})
        grid->addWidget(b, row++, 2);
    // Row 4 takes the spare height, keeping the four buttons packed at the top of the column.
    grid->setRowStretch(4, 1);

    m_count = namedLabel(u"Label2"_s, QString(), this);
    m_format = namedLabel(u"lbloptions"_s, QString(), this);
    m_format->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_count, 5, 0);
    grid->addWidget(m_format, 5, 1);
    // Equal stretch gives the count and format labels half of the width under the list each.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    m_description = namedLabel(u"lbldescription"_s, QString(), this);
    // A minimum width of 1 lets the layout make the label narrower than its text.
    m_description->setMinimumWidth(1); // a long description never widens the window
    grid->addWidget(m_description, 6, 0, 1, 3);

    m_popup = new QMenu(tr("Delete Selected Group"), this);
    m_popup->setObjectName(u"mnupopup"_s);
    m_delete = m_popup->addAction(tr("Delete"));
    m_delete->setObjectName(u"mnudelete"_s);

    const auto menuAction = [this](const QString &name, const QString &text, const QKeySequence &keys) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcut(keys);
        // With a window context the key works while this window is active, whichever widget has
        // the focus.
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    m_openListAction = menuAction(u"mnuopenlist"_s, tr("&Open List\u2026"), QKeySequence::Open);
    m_saveListAction = menuAction(u"mnusavelist"_s, tr("&Save List\u2026"), QKeySequence::Save);
    m_filterAction = menuAction(u"mnufiltergroups"_s, tr("&Filter Groups\u2026"), QKeySequence());
    // QPushButton::click does nothing on a disabled button, so an action whose button is greyed
    // emits no request even if its key is pressed.
    connect(m_openListAction, &QAction::triggered, m_openList, &QPushButton::click);
    connect(m_saveListAction, &QAction::triggered, m_saveList, &QPushButton::click);
    connect(m_filterAction, &QAction::triggered, m_filter, &QPushButton::click);

    connect(m_getGroups, &QPushButton::clicked, this, &GroupsPage::downloadRequested);
    connect(m_openList, &QPushButton::clicked, this, &GroupsPage::openListRequested);
    connect(m_saveList, &QPushButton::clicked, this, &GroupsPage::saveListRequested);
    connect(m_filter, &QPushButton::clicked, this, &GroupsPage::filterRequested);
    connect(m_delete, &QAction::triggered, this, &GroupsPage::deleteRequested);
    // The Delete key passes the same enabled check as the menu's Delete, so it is ignored while
    // list changes are off.
    connect(m_list, &GroupListView::deleteKeyPressed, this, [this] {
        if (m_delete->isEnabled())
            emit deleteRequested();
    });
    // The menu is the connection's context object, so the connection ends when the menu is
    // destroyed.
    connect(m_list, &GroupListView::popupWanted, m_popup, [this](const QPoint &at) { m_popup->popup(at); });
}

void GroupsPage::setCountText(const QString &text)
{
    m_count->setText(text);
}

QString GroupsPage::countText() const
{
    return m_count->text();
}

void GroupsPage::setFormatText(const QString &text)
{
    m_format->setText(text);
}

void GroupsPage::setDescriptionText(const QString &text)
{
    m_description->setText(text);
}

QString GroupsPage::descriptionText() const
{
    return m_description->text();
}

void GroupsPage::setListVisible(bool visible)
{
    m_list->setVisible(visible);
}

void GroupsPage::applyControlStates(const ControlStates &states)
{
    m_getGroups->setEnabled(states.getGroups);
    m_getGroups->setToolTip(states.getGroupsWhy);
    // Open List and Filter Groups share the list-change rule and its reason; Save List and its
    // action are left as they are.
    for (QPushButton *button : {m_openList, m_filter}) {
        button->setEnabled(states.listChanges);
        button->setToolTip(states.listWhy);
    }
    // Delete follows the same rule but gets no tooltip.
    m_delete->setEnabled(states.listChanges);
    for (QAction *action : {m_openListAction, m_filterAction}) {
        action->setEnabled(states.listChanges);
        action->setToolTip(states.listWhy);
    }
}

} // namespace Quorvane
