#include "GroupListController.h"

#include "ControlState.h"
#include "FilterDialog.h"
#include "GroupListView.h"
#include "GroupsPage.h"
#include "MessageBoxes.h"

#include "groups/GroupCacheLoader.h"
#include "groups/GroupLabels.h"
#include "groups/GroupListHistory.h"
#include "groups/GroupListModel.h"
#include "groups/GroupListOpener.h"
#include "groups/GroupListSaver.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

void askForFile(QWidget *parent, const QString &caption, QFileDialog::AcceptMode mode,
                GroupListFileChooser::Answer then)
{
    auto *dialog = new QFileDialog(parent, caption, QString(), GroupListController::tr("Text Files (*.txt)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The dialog asks before an existing file is overwritten; no default suffix is set, so the
    // file is written exactly under the name typed.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, then = std::move(then)](int result) {
        const QStringList files = dialog->selectedFiles();
        then(result == QDialog::Accepted && !files.isEmpty() ? files.constFirst() : QString());
    });
    dialog->open();
}

} // namespace

GroupListFileChooser GroupListFileChooser::fileDialogs()
{
    GroupListFileChooser chooser;
    chooser.openFile = [](QWidget *parent, Answer then) {
        askForFile(parent, GroupListController::tr("Open List"), QFileDialog::AcceptOpen, std::move(then));
    };
    chooser.saveFile = [](QWidget *parent, Answer then) {
        askForFile(parent, GroupListController::tr("Save List"), QFileDialog::AcceptSave, std::move(then));
    };
    return chooser;
}

GroupListController::GroupListController(GroupsPage &page, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_model(new GroupListModel(this))
    , m_loader(new GroupCacheLoader(m_model, this))
    , m_opener(new GroupListOpener(m_model, this))
    , m_saver(new GroupListSaver(m_model, this))
    , m_history(new GroupListHistory(this))
    , m_undo(new QAction(tr("Undo"), page.popupMenu()))
    , m_chooser(GroupListFileChooser::fileDialogs())
{
    GroupListView *list = m_page.list();
    list->setModel(m_model);
    list->setUniformItemSizes(true);
    // A million rows are laid out a batch per turn of the event loop, not in one long stall.
    list->setLayoutMode(QListView::Batched);
    list->setBatchSize(50000);

    // Ctrl+Z works while the page is shown, wherever the focus is (the tab row included); a text
    // field keeps its own.
    m_undo->setObjectName(u"mnuundo"_s);
    m_undo->setShortcut(QKeySequence::Undo);
    m_undo->setShortcutContext(Qt::WindowShortcut);
    m_undo->setEnabled(false);
    m_page.addAction(m_undo);
    m_page.popupMenu()->addAction(m_undo);
    connect(m_undo, &QAction::triggered, this, &GroupListController::undo);
    connect(m_history, &GroupListHistory::canUndoChanged, this, &GroupListController::updateUndoAction);
    connect(m_history, &GroupListHistory::forgotten, this, &GroupListController::updateUndoAction);
    // The menu shows the action's tooltip, which says so once older changes are no longer kept.
    m_page.popupMenu()->setToolTipsVisible(true);
    // The selected group's description under the list; a changed list leaves no selection.
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        m_page.setDescriptionText(current.isValid() ? m_model->description(current.row() + 1) : QString());
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_page.setDescriptionText(QString()); });

    connect(&m_page, &GroupsPage::openListRequested, this, &GroupListController::openList);
    connect(&m_page, &GroupsPage::saveListRequested, this, &GroupListController::saveList);
    connect(&m_page, &GroupsPage::filterRequested, this, &GroupListController::filterGroups);
    connect(&m_page, &GroupsPage::deleteRequested, this, &GroupListController::deleteSelected);
    connect(m_loader, &GroupCacheLoader::noticeCanClose, this, &GroupListController::noticeCanClose);
    connect(m_loader, &GroupCacheLoader::finished, this, &GroupListController::finishLoading);
    connect(m_opener, &GroupListOpener::finished, this, &GroupListController::finishOpening);
    connect(m_saver, &GroupListSaver::finished, this, &GroupListController::finishSaving);
}

GroupListController::~GroupListController()
{
    setBusy(false);
}

void GroupListController::setFileChooser(GroupListFileChooser chooser)
{
    m_chooser = std::move(chooser);
}

void GroupListController::loadCache(const QString &path, GroupListFormat format, const QString &descriptionsPath)
{
    stopLoading();
    if (format == GroupListFormat::None)
        return;
    m_page.setListVisible(false);
    // While the earlier list is being packed the new one waits, so the two are never held whole together.
    if (m_history->isPacking()) {
        m_waitingLoad = connect(m_history, &GroupListHistory::packingDone, this, [=, this] {
            disconnect(std::exchange(m_waitingLoad, {}));
            m_loader->start(path, format, descriptionsPath);
        });
        return;
    }
    m_loader->start(path, format, descriptionsPath);
}

void GroupListController::finishLoading(qsizetype count, const QString &label)
{
    m_earlierState = 0; // the download stands: Undo may still bring the earlier list back
    m_page.setListVisible(true);
    setCountLabel(label);
    emit cacheLoaded(count, label);
}

void GroupListController::stopLoading()
{
    if (m_waitingLoad) {
        disconnect(std::exchange(m_waitingLoad, {}));
        m_page.setListVisible(true);
    }
    if (m_opener->isRunning()) {
        // A list that is being opened is replaced by whatever comes now.
        m_opener->cancel();
        setBusy(false);
        m_page.setListVisible(true);
    }
    if (!m_loader->isRunning())
        return;
    m_loader->cancel();
    m_page.setListVisible(true);
}

void GroupListController::clearList()
{
    stopLoading();
    // Kept, not copied: a million names would otherwise be copied at every download. The history
    // alone holds them (and packs them while the download runs); a download cut off takes them
    // back from there, as Undo after the download would.
    m_earlierState = rememberList();
    m_model->takeAll();
    setCountLabel(QString());
}

void GroupListController::restoreEarlierList()
{
    stopLoading();
    // The list comes back as it was, so there is nothing left to undo for this download.
    std::optional<GroupListHistory::State> earlier = m_history->takeLatest(std::exchange(m_earlierState, 0));
    m_model->replaceAll(earlier ? std::move(earlier->names) : GroupNames());
    setCountLabel(earlier ? earlier->label : QString());
}

void GroupListController::undo()
{
    if (!canUndo())
        return;
    stopLoading();
    std::optional<GroupListHistory::State> earlier = m_history->takeLatest();
    if (!earlier->isDeletion()) {
        m_model->replaceAll(std::move(earlier->names));
    } else if (m_model->count() == earlier->countAfter) {
        // The deleted names go back where they stood, in one pass.
        m_model->replaceAll(m_model->names().withInserted(earlier->deletedRows, earlier->names));
    } else {
        return; // the list was replaced by something that keeps no history: the deletion no longer applies
    }
    setCountLabel(earlier->label);
}

bool GroupListController::canUndo() const
{
    return m_history->canUndo() && !m_runGoing && m_changesAllowed;
}

void GroupListController::applyControlStates(const ControlStates &states)
{
    m_changesAllowed = states.listChanges;
    updateUndoAction();
}

void GroupListController::setRunGoing(bool going)
{
    if (going == m_runGoing)
        return;
    m_runGoing = going;
    if (going) {
        m_runStartCount = m_model->count();
        m_runState = rememberList();
    } else if (m_model->count() == m_runStartCount) {
        // The run took no group: the list is as it was, and what came before can still be undone.
        m_history->takeLatest(std::exchange(m_runState, 0));
    } else {
        // Every list kept from before the run holds groups the run has posted to (or that refused
        // it, or whose answer is still to be looked up): none of them may come back.
        m_runState = 0;
        while (m_history->takeLatest()) {
        }
    }
    updateUndoAction();
}

quint64 GroupListController::rememberList()
{
    return m_history->remember(m_model->names(), m_page.countText());
}

void GroupListController::setUndoKeyActive(bool active)
{
    m_undo->setShortcut(active ? QKeySequence(QKeySequence::Undo) : QKeySequence());
}

void GroupListController::updateUndoAction()
{
    m_undo->setEnabled(canUndo());
    // Until something was let go the action says nothing beyond its text.
    QString tip;
    if (m_history->hasForgotten()) {
        const QString kept =
            tr("Undo keeps the last %1 changes, and earlier lists up to %2 MB")
                .arg(QString::number(GroupListHistory::Depth), QString::number(m_history->memoryBudget() >> 20));
        tip = m_history->canUndo() ? tr("Undo the last change. Older changes are no longer kept: %1.").arg(kept)
                                   : tr("Nothing more to undo: older changes are no longer kept (%1).").arg(kept);
    }
    m_undo->setToolTip(tip);
    m_undo->setStatusTip(tip);
}

void GroupListController::openList()
{
    if (!m_changesAllowed)
        return;
    // The list stays as it is until a file has been chosen: Cancel changes nothing.
    stopLoading();
    if (m_chooser.openFile)
        m_chooser.openFile(dialogParent(), [self = QPointer(this)](const QString &path) {
            if (self)
                self->openChosenList(path);
        });
}

void GroupListController::openChosenList(const QString &path)
{
    if (path.isEmpty() || !m_changesAllowed)
        return;
    rememberList();
    setBusy(true);
    m_page.setListVisible(false);
    // Read in slices; finishOpening() follows, at once for a small file.
    m_opener->start(path);
}

void GroupListController::finishOpening(qsizetype count, const Result<void> &outcome)
{
    m_page.setListVisible(true);
    setBusy(false);
    setCountLabel(groupsCountLabel(count));
    if (!outcome)
        information(u"Quorvane"_s, tr("The file could not be read completely."));
}

void GroupListController::saveList()
{
    if (m_model->count() == 0) {
        information(tr("No results"), tr("There are no results to be exported."));
        return;
    }
    if (m_chooser.saveFile)
        m_chooser.saveFile(dialogParent(), [self = QPointer(this)](const QString &path) {
            if (self)
                self->saveChosenList(path);
        });
}

void GroupListController::saveChosenList(const QString &path)
{
    if (path.isEmpty())
        return;
    setBusy(true);
    // Written in slices; finishSaving() follows, at once for a small list.
    m_saver->start(path);
}

void GroupListController::finishSaving(const Result<void> &outcome)
{
    setBusy(false);
    if (!outcome)
        information(u"Quorvane"_s, tr("The list could not be saved: %1").arg(outcome.errorString()));
}

void GroupListController::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void GroupListController::deleteSelected()
{
    if (m_model->count() == 0 || !m_changesAllowed)
        return;
    std::vector<int> rows;
    if (QItemSelectionModel *selection = m_page.list()->selectionModel()) {
        for (const QModelIndex &index : selection->selectedIndexes())
            rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (!rows.empty())
        m_history->rememberDeletion(m_model->names(), {rows.begin(), rows.end()}, m_page.countText());
    if (rows.size() == 1) {
        m_model->removeAt(rows.front() + 1);
    } else if (!rows.empty()) {
        // Several selected rows go in one pass, never row by row.
        m_model->keepIf(
            [&rows](QByteArrayView, qsizetype row) { return !std::binary_search(rows.begin(), rows.end(), int(row)); });
    }
    setCountLabel(groupsCountLabel(m_model->count()));
}

void GroupListController::filterGroups()
{
    if (!m_changesAllowed)
        return;
    if (m_model->count() == 0) {
        information(tr("No List Loaded"), tr("No List Loaded .."));
        return;
    }
    // The list before the filter is held (shared, not copied) and kept for Undo once the filter
    // has removed something: a filter that matches nothing empties the list, and Undo brings it back.
    auto *dialog = new FilterDialog(
        m_model, [this](const QString &text) { setCountLabel(text); }, dialogParent());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, before = m_model->names(), label = m_page.countText()] {
        if (m_model->count() != before.count())
            m_history->remember(before, label);
    });
    dialog->open();
}

QWidget *GroupListController::dialogParent() const
{
    return m_page.window();
}

void GroupListController::setCountLabel(const QString &text)
{
    m_page.setCountText(text);
}

void GroupListController::information(const QString &title, const QString &text)
{
    showMessage(dialogParent(), QMessageBox::Information, title, text);
}

} // namespace Quorvane
