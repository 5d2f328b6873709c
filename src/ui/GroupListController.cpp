#include "GroupListController.h"

#include "FilterDialog.h"

#include "groups/GroupCacheLoader.h"
#include "groups/GroupLabels.h"
#include "groups/GroupListModel.h"
#include "groups/GroupListOpener.h"
#include "groups/GroupListSaver.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

const QString ListFileFilter = u"Text Files (*.txt)"_s;

} // namespace

GroupListFileChooser GroupListFileChooser::fileDialogs()
{
    GroupListFileChooser chooser;
    chooser.openFile = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, u"Open List"_s, QString(), ListFileFilter);
    };
    chooser.saveFile = [](QWidget *parent) {
        // The dialog asks before an existing file is overwritten; no default suffix is set, so the
        // file is written exactly under the name typed.
        return QFileDialog::getSaveFileName(parent, u"Save List"_s, QString(), ListFileFilter);
    };
    return chooser;
}

GroupListController::GroupListController(QWidget *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_list(window->findChild<QAbstractItemView *>(u"lvgroup"_s))
    , m_label(window->findChild<QLabel *>(u"Label2"_s))
    , m_popup(window->findChild<QMenu *>(u"mnupopup"_s))
    , m_model(new GroupListModel(this))
    , m_loader(new GroupCacheLoader(m_model, this))
    , m_opener(new GroupListOpener(m_model, this))
    , m_saver(new GroupListSaver(m_model, this))
    , m_chooser(GroupListFileChooser::fileDialogs())
{
    if (m_list) {
        m_list->setModel(m_model);
        if (auto *listView = qobject_cast<QListView *>(m_list.data())) {
            listView->setUniformItemSizes(true);
            // A million rows are laid out a batch per turn of the event loop, not in one long stall.
            listView->setLayoutMode(QListView::Batched);
            listView->setBatchSize(50000);
        }
        m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The pop-up menu opens on the release of the right button, not on the platform's
        // context-menu event (which comes with the press on X11).
        m_list->setContextMenuPolicy(Qt::PreventContextMenu);
        m_list->installEventFilter(this);
        m_list->viewport()->installEventFilter(this);
    }
    const auto wire = [&](const QString &name, void (GroupListController::*slot)()) {
        if (auto *button = window->findChild<QPushButton *>(name))
            connect(button, &QPushButton::clicked, this, slot);
    };
    wire(u"cmdopenlist"_s, &GroupListController::openList);
    wire(u"cmdsavelist"_s, &GroupListController::saveList);
    wire(u"cmdfilter"_s, &GroupListController::filterGroups);
    if (auto *remove = window->findChild<QAction *>(u"mnudelete"_s))
        connect(remove, &QAction::triggered, this, &GroupListController::deleteSelected);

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

void GroupListController::loadCache(const QString &path, GroupListFormat format)
{
    stopLoading();
    if (format == GroupListFormat::None)
        return;
    if (m_list)
        m_list->hide();
    m_loader->start(path, format);
}

void GroupListController::finishLoading(qsizetype count, const QString &label)
{
    if (m_list)
        m_list->show();
    setCountLabel(label);
    emit cacheLoaded(count, label);
}

void GroupListController::stopLoading()
{
    if (m_opener->isRunning()) {
        // A list that is being opened is replaced by whatever comes now.
        m_opener->cancel();
        setBusy(false);
        if (m_list)
            m_list->show();
    }
    if (!m_loader->isRunning())
        return;
    m_loader->cancel();
    if (m_list)
        m_list->show();
}

void GroupListController::clearList()
{
    stopLoading();
    m_model->clear();
    setCountLabel(QString());
}

void GroupListController::openList()
{
    stopLoading();
    m_model->clear();
    const QString path = m_chooser.openFile ? m_chooser.openFile(m_window) : QString();
    if (path.isEmpty())
        return;
    setBusy(true);
    if (m_list)
        m_list->hide();
    // Read in slices; finishOpening() follows, at once for a small file.
    m_opener->start(path);
}

void GroupListController::finishOpening(qsizetype count, const Result<void> &outcome)
{
    if (m_list)
        m_list->show();
    setBusy(false);
    setCountLabel(groupsCountLabel(count));
    if (!outcome)
        information(u"Quorvane"_s, u"The file could not be read completely."_s);
}

void GroupListController::saveList()
{
    if (m_model->count() == 0) {
        information(u"No results"_s, u"There are no results to be exported."_s);
        return;
    }
    const QString path = m_chooser.saveFile ? m_chooser.saveFile(m_window) : QString();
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
        information(u"Quorvane"_s, u"The list could not be saved: %1"_s.arg(outcome.errorString()));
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
    if (m_model->count() == 0)
        return;
    std::vector<int> rows;
    if (m_list && m_list->selectionModel()) {
        for (const QModelIndex &index : m_list->selectionModel()->selectedIndexes())
            rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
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
    if (m_model->count() == 0) {
        information(u"No List Loaded"_s, u"No List Loaded .."_s);
        return;
    }
    FilterDialog dialog(
        m_model, [this](const QString &text) { setCountLabel(text); }, m_window);
    dialog.exec();
}

bool GroupListController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_list && watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton && m_popup)
            m_popup->popup(mouse->globalPosition().toPoint());
    } else if (m_list && watched == m_list && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            deleteSelected();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void GroupListController::setCountLabel(const QString &text)
{
    if (m_label)
        m_label->setText(text);
}

void GroupListController::information(const QString &title, const QString &text)
{
    QMessageBox::information(m_window, title, text);
}

} // namespace Quorvane
