#pragma once

#include "app/Result.h"
#include "groups/GroupFilter.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace Quorvane {

class GroupFilterRun;
class GroupListModel;

/**
 * @short The "Filter" dialog (frmfilter): narrows the group list in place by a piece of text.
 *
 * The find field keeps only the groups whose name contains its text; a hide text that is not empty
 * (a single blank counts) removes the groups that contain it instead, and the find text is then not
 * used. One pass over the list, in slices on the event loop (GroupFilterRun) so a long list never
 * stalls the window, and one model reset; the fields and the Filter button are disabled meanwhile. When no name held
 * the text it says so in a message box; then the count label is set through the callback ("245 Group(s)") and the
 * dialog closes (accepted). Cancel closes it (rejected) and changes nothing. Meant to be opened modally and discarded
 * after each use, so both fields start empty.
 *
 * With "Search descriptions too" (chkdescriptions) ticked, a group counts as containing the text when
 * its name or its description (of those the list holds) does; the box can be ticked only when the list
 * has descriptions, and starts unticked.
 */
class FilterDialog : public QDialog
{
    Q_OBJECT

public:
    using LabelSetter = std::function<void(const QString &text)>;

    FilterDialog(GroupListModel *model, LabelSetter setCountLabel, QWidget *parent = nullptr);

public slots:
    void reject() override;

private:
    void runFilter();
    void finishFilter(const Result<FilterOutcome> &outcome);

    GroupListModel *m_model;
    LabelSetter m_setCountLabel;
    QLineEdit *m_find;
    QLineEdit *m_hide;
    QCheckBox *m_searchDescriptions;
    QPushButton *m_filter;
    QPushButton *m_cancel;
    QProgressBar *m_progress;
    GroupFilterRun *m_run;
    QString m_text; // the text of the pass that runs
};

} // namespace Quorvane
