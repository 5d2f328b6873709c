#pragma once

#include "posting/RunHistory.h"

#include <QDialog>
#include <QList>
#include <QStringList>

template <typename T> class QFutureWatcher;

class QLabel;
class QPushButton;
class QTreeWidget;

namespace Quorvane {

/**
 * @short "Past Runs…": the run history, newest first, and what can be done to a run.
 *
 * One row per finished run: its date, server, subject, how many groups were posted and failed, and
 * what was done to it since (withdrawn, corrected, checked). Withdraw, Correct and Check hand the
 * chosen run's id on (withdrawRequested(), correctRequested(), checkRequested()); the window asks
 * its questions and starts the job. Delete removes the run from the history after a question (the
 * articles stay on the server). While a run or a check goes on (setBusy()), Withdraw, Correct, Check
 * and Delete are disabled: nothing may start beside it. Every text from a run is shown as plain text.
 *
 * The history is read off the window's thread (a thousand runs take a while): meanwhile the
 * dialog says "Reading the run history…" (lblreading), the actions wait, and loaded() follows
 * once the list shows what was read. A reload asked for during a reading reads again after it.
 */
class PastRunsDialog : public QDialog
{
    Q_OBJECT

public:
    PastRunsDialog(const QString &journalFolder, QWidget *parent = nullptr);

    /** Reads the history again (in the background) and shows it. */
    void reload();
    /** True while the history is being read. */
    bool isReading() const { return m_reading; }
    /** The id of the chosen run; empty when none is chosen. */
    QString currentId() const;
    /** Chooses the run @p id (when it is listed; during a reading, once it is read). */
    void choose(const QString &id);
    /** Shows @p text (what a withdrawal or check is doing or found) below the list, as plain text. */
    void setStatus(const QString &text);
    /** The runs shown, newest first. */
    const QList<PastRun> &runs() const { return m_runs; }

public slots:
    /** A run, withdrawal, correction or check is under way: nothing else may start. */
    void setBusy(bool busy);

signals:
    /** The history read last is shown. */
    void loaded();
    void withdrawRequested(const QString &id);
    void correctRequested(const QString &id);
    void checkRequested(const QString &id);

private:
    struct Read
    {
        QList<PastRun> runs;
        QStringList problems;
    };

    void showRead(const Read &read);
    void updateButtons();
    void askDelete();

    QString m_journalFolder;
    RunHistory m_history;
    QList<PastRun> m_runs;
    QFutureWatcher<Read> *m_reader = nullptr;
    QString m_wanted; ///< the run to choose once the reading is done
    bool m_reading = false;
    bool m_readAgain = false;
    bool m_busy = false;
    QLabel *m_lblreading = nullptr;
    QTreeWidget *m_lvruns = nullptr;
    QLabel *m_lblproblems = nullptr;
    QLabel *m_lblstatus = nullptr;
    QPushButton *m_cmdwithdraw = nullptr;
    QPushButton *m_cmdcorrect = nullptr;
    QPushButton *m_cmdcheck = nullptr;
    QPushButton *m_cmddelete = nullptr;
};

} // namespace Quorvane
