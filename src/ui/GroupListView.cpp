/*
 * Turns a list view into a one-column table look by placing a QHeaderView in a strip of top
 * viewport margin as tall as the header. The strip is reserved again and the header moved into it
 * whenever geometries are recomputed. Dragging the header's section sets the grid size, so the
 * column width becomes every item's width, and horizontal scrolling moves the header's offset with
 * the items. The viewport's tooltips are shown escaped. Right-button releases, the Menu key and
 * Shift+F10 emit popupWanted with a global point. Delete emits deleteKeyPressed and never reaches
 * QListView.
 */
#include "GroupListView.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

GroupListView::GroupListView(QWidget *parent)
    : QListView(parent)
    , m_header(new QHeaderView(Qt::Horizontal, this))
    , m_rowHeight(fontMetrics().height() + 4)
{
    setObjectName(u"lvgroup"_s);
    setAccessibleName(tr("Groups"));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setContextMenuPolicy(Qt::PreventContextMenu); // the pop-up opens on right-button release

    // An empty model with one column gives the header exactly one section, named by the horizontal
    // header label, and no rows.
    auto *headerModel = new QStandardItemModel(0, 1, this);
    headerModel->setHorizontalHeaderLabels({tr("Groups")});
    m_header->setObjectName(u"lvgroupheader"_s);
    m_header->setModel(headerModel);
    m_header->setSectionsMovable(true);
    m_header->setHighlightSections(false);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    // qMax keeps the grid at least one pixel wide when the section is dragged to zero; for
    // example, width 0 with a row height of 18 gives a 1 by 18 grid.
    connect(m_header, &QHeaderView::sectionResized, this,
            [this](int, int, int width) { setGridSize(QSize(qMax(width, 1), m_rowHeight)); });
    // Reserved now so the first layout already leaves room; updateGeometries repeats this on every
    // layout.
    setViewportMargins(0, m_header->sizeHint().height(), 0, 0);
}

void GroupListView::updateGeometries()
{
    QListView::updateGeometries();
    const int height = m_header->sizeHint().height();
    setViewportMargins(0, height, 0, 0);
    const QRect area = viewport()->geometry();
    // The header sits in the margin directly above the viewport: its top is the viewport's top
    // minus the header's height.
    m_header->setGeometry(area.left(), area.top() - height, area.width(), height);
}

QString GroupListView::plainTooltip(const QString &text)
{
    // The <p> wrapper makes the tooltip read the string as markup, and escaping turns characters
    // such as < and & into entities, so the group's text shows exactly as it is.
    return u"<p>"_s + text.toHtmlEscaped() + u"</p>"_s;
}

bool GroupListView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.data(Qt::ToolTipRole).toString();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), plainTooltip(text), viewport(), visualRect(index));
    // True for every tooltip event, also over empty space where the tooltip is hidden, so the base
    // class never shows one of its own.
    return true;
}

void GroupListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit popupWanted(event->globalPosition().toPoint());
}

void GroupListView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        emit deleteKeyPressed();
        event->accept();
        return;
    }
    // The keyboard's ways to the pop-up menu: the Menu key and Shift+F10.
    const bool menuKey = event->key() == Qt::Key_Menu && !(event->modifiers() & ~Qt::KeypadModifier);
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (menuKey || shiftF10) {
        emit popupWanted(keyboardPopupPosition());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

QPoint GroupListView::keyboardPopupPosition() const
{
    // At the current item when it is in sight, otherwise at the top left corner of the list.
    const QRect item = visualRect(currentIndex()).intersected(viewport()->rect());
    // An invalid current index or an item scrolled out of sight gives an empty intersection, and
    // the menu then opens at the viewport's top left.
    const QPoint local = item.isEmpty() ? QPoint(0, 0) : item.center();
    return viewport()->mapToGlobal(local);
}

void GroupListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    // Keeps the header's column lined up with the items after a sideways scroll.
    m_header->setOffset(horizontalScrollBar()->value());
}

} // namespace Quorvane
