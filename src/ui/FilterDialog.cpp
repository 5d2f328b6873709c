/*
 * Builds the dialog's widgets and hands each pass to GroupFilterRun. runFilter() reads the fields,
 * sizes the progress bar to the list, disables the inputs and starts the run. The run's progress
 * signal moves the bar, and its finished signal reaches finishFilter(), which reports an error or
 * a text that matched nothing, passes the new count label to the callback and accepts. reject()
 * cancels any pass before closing. m_text carries the pass's text from runFilter() to the message
 * in finishFilter().
 */
#include "FilterDialog.h"

#include "MessageBoxes.h"

#include "groups/GroupFilter.h"
#include "groups/GroupFilterRun.h"
#include "groups/GroupLabels.h"
#include "groups/GroupListModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// QProgressBar takes int while the list counts in qsizetype, so larger counts are clamped:
// 3,000,000,000 becomes 2,147,483,647, and the bar then stays full once the pass goes past that
// row.
int progressValue(qsizetype n)
{
    return int(qMin<qsizetype>(n, std::numeric_limits<int>::max()));
}

} // namespace

FilterDialog::FilterDialog(GroupListModel *model, LabelSetter setCountLabel, QWidget *parent)
    : QDialog(parent)
    , m_model(model)
    , m_setCountLabel(std::move(setCountLabel))
    , m_find(new QLineEdit(this))
    , m_hide(new QLineEdit(this))
    , m_searchDescriptions(new QCheckBox(tr("Search descriptions too"), this))
    , m_filter(new QPushButton(tr("&Filter "), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_progress(new QProgressBar(this))
    , m_run(new GroupFilterRun(model, this))
{
    setObjectName(u"frmfilter"_s);
    setWindowTitle(tr("Filter"));
    setModal(true);
    m_find->setObjectName(u"txtfind"_s);
    m_hide->setObjectName(u"txthide"_s);
    m_searchDescriptions->setObjectName(u"chkdescriptions"_s);
    // The box stays greyed when the model holds no descriptions, and runFilter() also checks
    // isEnabled(), so such a list is searched by name only.
    m_searchDescriptions->setEnabled(model->descriptions() != nullptr);
    m_filter->setObjectName(u"cmdfilterDisplay"_s);
    m_cancel->setObjectName(u"cmdcancel"_s);
    m_progress->setObjectName(u"prg1"_s);
    // Empty and still until a pass runs (a range of 0..0 would animate as if busy).
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_filter->setDefault(true);

    auto *findLabel = boldLabel(tr("Display only Newsgroups which contain :"), this);
    findLabel->setBuddy(m_find);
    auto *hideLabel = boldLabel(tr("Hide Newsgroups which contain :"), this);
    hideLabel->setBuddy(m_hide);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_filter);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(findLabel);
    layout->addWidget(m_find);
    layout->addWidget(hideLabel);
    layout->addWidget(m_hide);
    layout->addWidget(m_searchDescriptions, 0, Qt::AlignLeft); // as wide as its text: only that takes a click
    layout->addLayout(buttons);
    layout->addWidget(m_progress);

    setTabOrder(m_find, m_hide);
    setTabOrder(m_hide, m_searchDescriptions);
    setTabOrder(m_searchDescriptions, m_filter);
    setTabOrder(m_filter, m_cancel);
    m_find->setFocus();

    connect(m_filter, &QPushButton::clicked, this, &FilterDialog::runFilter);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_run, &GroupFilterRun::progress, this,
            [this](qsizetype visited) { m_progress->setValue(progressValue(visited)); });
    connect(m_run, &GroupFilterRun::finished, this, &FilterDialog::finishFilter);
}

// Escape and the window's close control also arrive here through QDialog, so all three ways out
// stop a running pass.
void FilterDialog::reject()
{
    // Cancel during a pass stops it; the list stays as it was.
    m_run->cancel();
    QDialog::reject();
}

void FilterDialog::runFilter()
{
    const QString hideText = m_hide->text();
    // Any hide text wins over the find text. With find "comp" and hide " ", the pass drops every
    // group containing a blank and ignores "comp".
    const bool hide = !hideText.isEmpty();
    m_text = hide ? hideText : m_find->text();

    // The maximum is at least 1, so an empty list still gives a still 0..1 bar instead of the busy
    // animation of 0..0.
    m_progress->setRange(0, std::max(1, progressValue(m_model->count())));
    const bool searchDescriptions = m_searchDescriptions->isEnabled() && m_searchDescriptions->isChecked();
    for (QWidget *input : std::initializer_list<QWidget *>{m_find, m_hide, m_searchDescriptions, m_filter})
        input->setEnabled(false);
    // The pass runs in slices; finishFilter() follows, at once for a short list.
    m_run->start(m_text, hide ? FilterMode::DropContaining : FilterMode::KeepContaining, searchDescriptions);
}

void FilterDialog::finishFilter(const Result<FilterOutcome> &outcome)
{
    // The bar is emptied for the next pass, whatever the outcome.
    m_progress->setValue(0);

    // The dialog closes at once; the notice stays over the window it was opened from.
    if (!outcome)
        showMessage(parentWidget(), QMessageBox::Information, u"Quorvane"_s, outcome.errorString());
    else if (!outcome->found)
        showMessage(parentWidget(), QMessageBox::Information, u"Quorvane"_s, tr("%1  Not Found").arg(m_text));
    // LabelSetter is a std::function that may be empty, so it is called only when set.
    if (m_setCountLabel)
        m_setCountLabel(filterCountLabel(m_model->count()));
    accept();
}

} // namespace Quorvane
