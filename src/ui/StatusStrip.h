#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace Quorvane {

struct ControlStates;

/**
 * @short The strip below the pages: the connection's status words and lights, and the
 * navigation buttons (cmdprev, cmdnext, cmdclose).
 *
 * lblstate shows the status monitor's words, lblready the readiness text; img_connected and
 * img_notconnected, img_ready and img_notready are the two pairs of lights, of which at most one
 * of each pair shows. While a posting run goes on, a line under them tells its progress
 * (lblstriprun) beside a Stop button (cmdstripstop), so the run can be followed and stopped from
 * every page.
 */
class StatusStrip : public QWidget
{
    Q_OBJECT

public:
    explicit StatusStrip(QWidget *parent = nullptr);

    void setStatusText(const QString &text);
    /** The tool tip of the status words: what more there is to say about the link (empty: none). */
    void setStatusToolTip(const QString &text);
    void setReadyText(const QString &text);

    void applyControlStates(const ControlStates &states);
    /** Shows @p text in the readiness line while the program waits (empty: the usual line again). */
    void setWaitingText(const QString &text);

    /** The line about the posting run in flight (lblstriprun); empty hides it. */
    void setRunProgress(const QString &text);
    /** Shows Stop (cmdstripstop, enabled) while a run goes on, hides it otherwise. */
    void setRunning(bool running);
    /** The run was asked to stop: Stop stays in sight, greyed, until the run has ended. */
    void setStopping();

signals:
    void previousRequested();
    void nextRequested();
    void exitRequested();
    void stopRequested();

private:
    QLabel *m_state;
    QLabel *m_ready;
    QLabel *m_connected;
    QLabel *m_notConnected;
    QLabel *m_readyLight;
    QLabel *m_notReadyLight;
    QLabel *m_runProgress;
    QPushButton *m_stop;
    QString m_readyText;
    QString m_waitingText;
    bool m_readyTextVisible = false;
};

} // namespace Quorvane
