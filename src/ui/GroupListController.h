#pragma once

#include "app/Result.h"
#include "groups/GroupListFormat.h"
#include "groups/GroupNames.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace Quorvane {

class GroupCacheLoader;
class GroupListHistory;
class GroupListModel;
class GroupListOpener;
class GroupListSaver;
class GroupsPage;
struct ControlStates;

/**
 * The file dialogs of Open List and Save List; tests put answers of their own in their place. Each
 * is asked without waiting: it calls its continuation with the chosen path once the user has
 * answered, or with an empty text when the user cancelled.
 */
struct GroupListFileChooser
{
    using Answer = std::function<void(const QString &path)>;
    /** Asks for the file to open. */
    std::function<void(QWidget *parent, Answer then)> openFile;
    /** Asks for the file to write (an existing one is confirmed by the dialog). */
    std::function<void(QWidget *parent, Answer then)> saveFile;

    /** The ordinary file dialogs, opened window-modal, offering "Text Files (*.txt)"; no extension is ever added. */
    static GroupListFileChooser fileDialogs();
};

/**
 * @short The group list's behaviour on the "News Groups" page.
 *
 * Owns the GroupListModel shown in the page's list and implements Open List, Save List, Delete
 * (the page's pop-up menu or the Delete key), "Filter Groups", Undo and the loading of a downloaded
 * group cache. Every change to the list (a deletion, a filter that removed groups, an opened list,
 * a download) first remembers the list and its label in a GroupListHistory; Undo (Ctrl+Z anywhere
 * in the window while the page is shown, with the focus in no text field, or "Undo" in the pop-up
 * menu and the Edit menu) brings back the latest one. Undo is greyed when there is
 * nothing to undo and while a posting run works through the list. A run that took groups from the
 * list forgets every list kept before it, so Undo never brings back a group a run has done; a run
 * that took none leaves them all. List files are read and written in
 * slices on the event loop (GroupListOpener, GroupListSaver), so a long list never stalls the window. Emits
 * noticeCanClose() when a cache load has gone far enough for the download notice to close, and cacheLoaded() when the
 * loaded list is shown.
 */
class GroupListController : public QObject
{
    Q_OBJECT

public:
    explicit GroupListController(GroupsPage &page, QObject *parent = nullptr);
    ~GroupListController() override;

    GroupListModel *model() const { return m_model; }
    void setFileChooser(GroupListFileChooser chooser);

    /**
     * Loads the cache file @p path in @p format into the list, with the group descriptions of
     * @p descriptionsPath (optional); None leaves list and label alone.
     */
    void loadCache(const QString &path, GroupListFormat format, const QString &descriptionsPath = {});
    /**
     * Empties the list and the count label (a download is starting); stops a running load. The
     * list and label shown before are kept aside until the next clearList() or a completed load.
     */
    void clearList();
    /** Puts the list and label kept aside by clearList() back (a download was cut off). */
    void restoreEarlierList();

    void openList();
    void saveList();
    void openChosenList(const QString &path);
    void saveChosenList(const QString &path);
    void deleteSelected();
    void filterGroups();
    /** Brings back the list and label as they were before the latest change; nothing when none is kept. */
    void undo();
    bool canUndo() const;
    /** A posting run starts or ends (see above). */
    void setRunGoing(bool going);
    /**
     * Follows the one rule for the window's controls: while states.listChanges is off (a run holds
     * the list), Open List, Filter Groups, Delete and Undo change nothing and Undo is greyed.
     */
    void applyControlStates(const ControlStates &states);
    /** The pop-up menu's "Undo", which also carries the Ctrl+Z shortcut of the page. */
    QAction *undoAction() const { return m_undo; }
    /**
     * Whether Ctrl+Z reaches Undo: while the page is shown (on by default). On other pages the key
     * belongs to nothing of the list, so it cannot take back a deletion out of sight.
     */
    void setUndoKeyActive(bool active);
    const GroupListHistory &history() const { return *m_history; }

signals:
    void noticeCanClose();
    void cacheLoaded(qsizetype count, const QString &label);

private:
    void stopLoading();
    void finishLoading(qsizetype count, const QString &label);
    void setCountLabel(const QString &text);
    void information(const QString &title, const QString &text);
    QWidget *dialogParent() const;
    void finishOpening(qsizetype count, const Result<void> &outcome);
    void finishSaving(const Result<void> &outcome);
    /** Shows the busy pointer while a list file is read or written. */
    void setBusy(bool busy);
    /** Remembers the list as it is now, with its label, for Undo; returns the state's id. */
    quint64 rememberList();
    void updateUndoAction();

    GroupsPage &m_page;
    GroupListModel *m_model;
    GroupCacheLoader *m_loader;
    GroupListOpener *m_opener;
    GroupListSaver *m_saver;
    GroupListHistory *m_history;
    QAction *m_undo;
    GroupListFileChooser m_chooser;
    quint64 m_earlierState = 0;            ///< the history's state for the list a download put aside
    QMetaObject::Connection m_waitingLoad; ///< a cache load waiting for the history's packing
    bool m_busy = false;
    bool m_runGoing = false;
    bool m_changesAllowed = true;
    qsizetype m_runStartCount = 0; ///< the list's size when the run started
    quint64 m_runState = 0;        ///< the history's state for the list the run started with
};

} // namespace Quorvane
