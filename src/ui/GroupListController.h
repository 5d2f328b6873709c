#pragma once

#include "app/Result.h"
#include "groups/GroupListFormat.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QAbstractItemView;
class QMenu;
class QPushButton;
class QWidget;

namespace Quorvane {

class GroupCacheLoader;
class GroupListOpener;
class GroupListSaver;
class GroupListModel;

/** The file dialogs of Open List and Save List; tests put answers of their own in their place. */
struct GroupListFileChooser
{
    /** The file to open, or an empty text when the user cancelled. */
    std::function<QString(QWidget *parent)> openFile;
    /** The file to write (an existing one already confirmed), or an empty text when cancelled. */
    std::function<QString(QWidget *parent)> saveFile;

    /** The ordinary file dialogs, offering "Text Files (*.txt)"; no extension is ever added. */
    static GroupListFileChooser fileDialogs();
};

/**
 * @short Attaches the group list's behaviour to a window that holds its controls.
 *
 * Finds lvgroup (a list or one-column table view), Label2, cmdopenlist, cmdsavelist, cmdfilter, mnupopup and mnudelete
 * among the window's children by name, owns the GroupListModel shown in lvgroup, and implements
 * Open List, Save List, Delete (pop-up menu on a right-button release over the list, or the Delete
 * key), "Filter Groups" and the loading of a downloaded group cache. List files are read and written
 * in slices on the event loop (GroupListOpener, GroupListSaver), so a long list never stalls the
 * window. Emits noticeCanClose() when a
 * cache load has gone far enough for the download notice to close, and cacheLoaded() when the loaded
 * list is shown.
 */
class GroupListController : public QObject
{
    Q_OBJECT

public:
    explicit GroupListController(QWidget *window, QObject *parent = nullptr);
    ~GroupListController() override;

    GroupListModel *model() const { return m_model; }
    void setFileChooser(GroupListFileChooser chooser);

    /** Loads the cache file @p path in @p format into the list; None leaves list and label alone. */
    void loadCache(const QString &path, GroupListFormat format);
    /** Empties the list and the count label (a download is starting); stops a running load. */
    void clearList();

    void openList();
    void saveList();
    void deleteSelected();
    void filterGroups();

signals:
    void noticeCanClose();
    void cacheLoaded(qsizetype count, const QString &label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stopLoading();
    void finishLoading(qsizetype count, const QString &label);
    void finishOpening(qsizetype count, const Result<void> &outcome);
    void finishSaving(const Result<void> &outcome);
    /** Shows the busy pointer while a list file is read or written. */
    void setBusy(bool busy);
    void setCountLabel(const QString &text);
    void information(const QString &title, const QString &text);

    QPointer<QWidget> m_window;
    QPointer<QAbstractItemView> m_list;
    QPointer<QLabel> m_label;
    QPointer<QMenu> m_popup;
    GroupListModel *m_model;
    GroupCacheLoader *m_loader;
    GroupListOpener *m_opener;
    GroupListSaver *m_saver;
    GroupListFileChooser m_chooser;
    bool m_busy = false;
};

} // namespace Quorvane
