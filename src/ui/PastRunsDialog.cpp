/*
 * Shows the run history from RunHistory in a single-selection tree and enables the actions the
 * chosen run allows. reload() rebuilds the rows and keeps the chosen run, falling back to the
 * first row. Withdraw, Correct and Check only emit the chosen id for the controller to act on,
 * while Delete asks and removes the run itself. setBusy() and each change of the current row pass
 * through updateButtons(), which finds the run by the id stored in the row.
 */
#include "PastRunsDialog.h"

#include "MessageBoxes.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// The order matches the header labels set on the tree, and each enumerator is the index of its
// column.
enum Column { DateColumn, ServerColumn, SubjectColumn, PostedColumn, FailedColumn, SinceColumn };

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

PastRunsDialog::PastRunsDialog(const QString &journalFolder, QWidget *parent)
    : QDialog(parent)
    , m_history(journalFolder)
{
    setObjectName(u"frmPastRuns"_s);
    setWindowTitle(tr("Past Runs"));

    m_lvruns = new QTreeWidget(this);
    m_lvruns->setObjectName(u"lvruns"_s);
    m_lvruns->setRootIsDecorated(false);
    m_lvruns->setUniformRowHeights(true);
    m_lvruns->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvruns->setHeaderLabels({tr("Date"), tr("Server"), tr("Subject"), tr("Posted"), tr("Failed"), tr("Since")});
    m_lvruns->header()->setStretchLastSection(true);
    // Changing the chosen row changes which actions apply, so the buttons are worked out again.
    connect(m_lvruns, &QTreeWidget::currentItemChanged, this, &PastRunsDialog::updateButtons);

    m_lblproblems = new QLabel(this);
    m_lblproblems->setObjectName(u"lblproblems"_s);
    m_lblproblems->setTextFormat(Qt::PlainText);
    m_lblproblems->setWordWrap(true);
    // The problems label stays hidden until a reading reports problems.
    m_lblproblems->hide();

    m_lblstatus = new QLabel(this);
    m_lblstatus->setObjectName(u"lblstatus"_s);
    m_lblstatus->setTextFormat(Qt::PlainText);
    m_lblstatus->setWordWrap(true);
    m_lblstatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_cmdwithdraw = button(this, u"cmdwithdraw"_s, tr("&Withdraw…"));
    m_cmdcorrect = button(this, u"cmdcorrect"_s, tr("&Correct…"));
    m_cmdcheck = button(this, u"cmdcheck"_s, tr("C&heck"));
    m_cmddelete = button(this, u"cmddelete"_s, tr("&Delete"));
    connect(m_cmdwithdraw, &QPushButton::clicked, this, [this] { emit withdrawRequested(currentId()); });
    connect(m_cmdcorrect, &QPushButton::clicked, this, [this] { emit correctRequested(currentId()); });
    connect(m_cmdcheck, &QPushButton::clicked, this, [this] { emit checkRequested(currentId()); });
    connect(m_cmddelete, &QPushButton::clicked, this, &PastRunsDialog::askDelete);

    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->setObjectName(u"buttons"_s);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *actions = new QHBoxLayout;
    for (QPushButton *b : {m_cmdwithdraw, m_cmdcorrect, m_cmdcheck, m_cmddelete})
        actions->addWidget(b);
    actions->addStretch();
    actions->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lvruns);
    layout->addWidget(m_lblproblems);
    layout->addWidget(m_lblstatus);
    layout->addLayout(actions);
    resize(820, 420);
    // The constructor reads the history at once, so the list is filled before the dialog first
    // shows.
    reload();
}

void PastRunsDialog::reload()
{
    // The id is kept before clear(), which drops the current item, so the same run can be chosen
    // again afterwards.
    const QString chosen = currentId();
    QStringList problems;
    m_runs = m_history.runs(&problems);
    m_lvruns->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_runs.size());
    for (const PastRun &run : std::as_const(m_runs)) {
        auto *item = new QTreeWidgetItem;
        item->setText(DateColumn, run.startedAt.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s));
        item->setText(ServerColumn, run.state.article.server.host);
        item->setText(SubjectColumn, run.subjectText());
        item->setText(PostedColumn, QString::number(run.posted()));
        item->setText(FailedColumn, QString::number(run.failed()));
        item->setText(SinceColumn, run.notesText());
        // The run id sits in UserRole of the Date column, and currentId() and choose() both read
        // it there.
        item->setData(DateColumn, Qt::UserRole, run.id);
        item->setToolTip(DateColumn, run.id);
        items.append(item);
    }
    m_lvruns->addTopLevelItems(items);
    m_lblproblems->setText(problems.join(u'\n'));
    m_lblproblems->setVisible(!problems.isEmpty());
    if (!chosen.isEmpty())
        choose(chosen);
    // When the chosen run is gone or none was chosen, the first row is chosen so the buttons have
    // a run to act on.
    if (!m_lvruns->currentItem() && m_lvruns->topLevelItemCount() > 0)
        m_lvruns->setCurrentItem(m_lvruns->topLevelItem(0));
    updateButtons();
}

QString PastRunsDialog::currentId() const
{
    const QTreeWidgetItem *item = m_lvruns->currentItem();
    return item ? item->data(DateColumn, Qt::UserRole).toString() : QString();
}

void PastRunsDialog::choose(const QString &id)
{
    // The loop does not stop at a match, so with duplicate ids the last matching row becomes
    // current.
    for (int i = 0; i < m_lvruns->topLevelItemCount(); ++i) {
        if (m_lvruns->topLevelItem(i)->data(DateColumn, Qt::UserRole).toString() == id)
            m_lvruns->setCurrentItem(m_lvruns->topLevelItem(i));
    }
}

void PastRunsDialog::setStatus(const QString &text)
{
    m_lblstatus->setText(text);
}

void PastRunsDialog::setBusy(bool busy)
{
    m_busy = busy;
    updateButtons();
}

void PastRunsDialog::updateButtons()
{
    const QString id = currentId();
    const PastRun *run = nullptr;
    for (const PastRun &candidate : std::as_const(m_runs)) {
        if (candidate.id == id)
            run = &candidate;
    }
    // Withdraw, Correct and Check need at least one group posted; a run that failed everywhere has
    // nothing on the server.
    const bool posted = run && run->posted() > 0;
    // A withdrawal cannot itself be taken back; a correction is a posting and can be again.
    const bool withdrawal = run && run->state.article.takeBack.kind == TakeBack::Kind::Withdraw;
    m_cmdwithdraw->setEnabled(!m_busy && posted && !withdrawal);
    m_cmdcorrect->setEnabled(!m_busy && posted && !withdrawal);
    m_cmdcheck->setEnabled(!m_busy && posted);
    // Delete needs only a listed run, whatever was posted.
    m_cmddelete->setEnabled(!m_busy && run);
}

void PastRunsDialog::askDelete()
{
    const QString id = currentId();
    if (id.isEmpty() || m_busy)
        return;
    showMessage(this, QMessageBox::Question, QString(),
                tr("Remove the run %1 from the history? Its articles stay on the server, and it can no longer be "
                   "withdrawn or corrected from here.")
                    .arg(id),
                QMessageBox::Yes | QMessageBox::No, [this, id](QMessageBox::StandardButton answer) {
                    if (answer != QMessageBox::Yes)
                        return;
                    // The list is read again even after a failure, so it shows what the history
                    // now holds.
                    if (const Result<void> removed = m_history.remove(id); !removed)
                        showMessage(this, QMessageBox::Warning, QString(), removed.errorString());
                    reload();
                });
}

} // namespace Quorvane
