#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Quorvane {

/**
 * @short The notice shown while a server's group list comes in ("Form2").
 *
 * Shows the server's name in its caption, the fixed explanation, the number of group lines received
 * (refreshed at most every 100 ms, however fast the lines come) and a moving progress bar. Cancel,
 * Escape and the window's close control all emit cancelRequested(); the notice never closes itself,
 * the download's owner closes it.
 */
class DownloadNotice : public QDialog
{
    Q_OBJECT

public:
    DownloadNotice(const QString &serverName, QWidget *parent = nullptr);

    /** The count label's text for @p lines group lines: " Found... N Newsgroups". */
    static QString countText(qint64 lines);

    /** Records the number of group lines received; the label shows it at the next refresh. */
    void setCount(qint64 lines);

signals:
    void cancelRequested();

public slots:
    void reject() override;

private:
    void refreshCount();

    QLabel *m_info;
    QLabel *m_count;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    QTimer m_refresh;
    qint64 m_lines = -1;
    qint64 m_shown = -1;
};

} // namespace Quorvane
