#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace Quorvane {

class GroupListView;
struct ControlStates;

/**
 * @short The "News Groups" page: the group list, its four buttons, the count and format labels and
 * the list's pop-up menu.
 *
 * Owns lvgroup (with lvgroupheader), cmdgetgroups, cmdopenlist, cmdsavelist, cmdfilter, Label2,
 * lbloptions and the pop-up menu mnupopup with mnudelete. The pop-up opens on the release of the
 * right button over the list; its Delete and the Delete key ask for the selected groups to go.
 * Below the list, lbldescription shows the selected group's description (plain text, one line).
 * applyControlStates() enables Download and the list's changes (Open List, Filter Groups, Delete and
 * the Delete key) as the one rule says, with the reason as the tooltip of a greyed button; the
 * window menu's actions for the same commands follow the buttons.
 */
class GroupsPage : public QWidget
{
    Q_OBJECT

public:
    explicit GroupsPage(QWidget *parent = nullptr);

    GroupListView *list() const { return m_list; }
    QMenu *popupMenu() const { return m_popup; }
    /** The label that names the format in force (the preferences dialog updates it). */
    QLabel *formatLabel() const { return m_format; }

    void setCountText(const QString &text);
    QString countText() const;
    void setFormatText(const QString &text);
    /** Shows @p text (a group's description) under the list; empty hides the line's text. */
    void setDescriptionText(const QString &text);
    QString descriptionText() const;
    /** Hides the list while it is refilled in one piece, and shows it again. */
    void setListVisible(bool visible);

    void applyControlStates(const ControlStates &states);

    /** The window menu's Open List… (mnuopenlist, Ctrl+O) and Save List… (mnusavelist, Ctrl+S). */
    QList<QAction *> listActions() const { return {m_openListAction, m_saveListAction}; }
    /** The pop-up menu's Delete (mnudelete), also in the window's Edit menu. */
    QAction *deleteAction() const { return m_delete; }
    /** The window menu's Filter Groups… (mnufiltergroups). */
    QAction *filterAction() const { return m_filterAction; }

signals:
    void downloadRequested();
    void openListRequested();
    void saveListRequested();
    void filterRequested();
    void deleteRequested();

private:
    GroupListView *m_list;
    QPushButton *m_getGroups;
    QPushButton *m_openList;
    QPushButton *m_saveList;
    QPushButton *m_filter;
    QLabel *m_count;
    QLabel *m_format;
    QLabel *m_description;
    QMenu *m_popup;
    QAction *m_delete;
    QAction *m_openListAction;
    QAction *m_saveListAction;
    QAction *m_filterAction;
};

} // namespace Quorvane
