#pragma once

#include <QListView>

class QHeaderView;

namespace Quorvane {

/**
 * @short The group list `lvgroup`: a list view with a one-column header "Groups".
 *
 * The header (`lvgroupheader`) sits above the items, as a table's would; its column width is the
 * width of every item, and that width and the column's position are what the program stores between
 * runs. A list view rather than a table: a table keeps a row header whose cost grows with the whole
 * list for every row removed at the top, and a posting run removes the first row at every step.
 * The release of the right button over the items asks for the pop-up menu (popupWanted()), and so
 * do the Menu key and Shift+F10 (at the current item); the Delete key asks for the selected groups
 * to go (deleteKeyPressed()).
 * An item's tooltip (the group's description) is shown as plain text, whatever characters it holds.
 */
class GroupListView : public QListView
{
    Q_OBJECT

public:
    explicit GroupListView(QWidget *parent = nullptr);

    QHeaderView *header() const { return m_header; }
    /** The tooltip markup that shows @p text literally (the tooltip would take markup as such). */
    static QString plainTooltip(const QString &text);

signals:
    void popupWanted(const QPoint &globalPosition);
    void deleteKeyPressed();

protected:
    bool viewportEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QPoint keyboardPopupPosition() const;

    QHeaderView *m_header;
    int m_rowHeight;
};

} // namespace Quorvane
