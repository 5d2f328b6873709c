/*
 * Answers the next modal dialog by polling for it every 10 ms from a QTimer, with no event loop of
 * its own. The record of what it saw and the answer to give live in a heap State, reached by the
 * destructor and the timer's slot alike. After one dialog is answered, or 30 s pass with none, the
 * timer deletes itself. wait() spins the event loop so the timer gets a chance to fire.
 */
#include "ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace QuorvaneTest {

struct ModalAnswer::State
{
    QMessageBox::StandardButton button;
    std::function<void(QWidget *)> action;
    ModalSeen seen;
    // QPointer turns null once the timer deletes itself, so the destructor knows whether one is
    // still left.
    QPointer<QTimer> timer;
    int ticks = 0;
};

ModalAnswer::ModalAnswer(QMessageBox::StandardButton button, std::function<void(QWidget *)> action)
    : m_state(new State{button, std::move(action), {}, nullptr, 0})
{
    auto *timer = new QTimer(qApp);
    m_state->timer = timer;
    timer->setInterval(10);
    State *state = m_state;
    QObject::connect(timer, &QTimer::timeout, timer, [state, timer] {
        ++state->ticks;
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            // 3000 ticks of 10 ms is 30 s with no modal widget.
            if (state->ticks > 3000) // 30 s: nothing opened; stop polling
                timer->deleteLater();
            return;
        }
        state->seen.seen = true;
        state->seen.title = modal->windowTitle();
        state->seen.className = QString::fromLatin1(modal->metaObject()->className());
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            state->seen.text = box->text();
            state->seen.informativeText = box->informativeText();
            state->seen.icon = box->icon();
            state->seen.textFormat = box->textFormat();
            // A button the box does not have falls back to reject(), so the box still closes.
            if (QAbstractButton *b = box->button(state->button))
                b->click();
            else
                box->reject();
        } else if (state->action) {
            // The action must close the dialog itself; nothing else is done to it here.
            state->action(modal);
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        }
        // Only one dialog is answered; the timer then goes away.
        timer->deleteLater();
    });
    timer->start();
}

ModalAnswer::~ModalAnswer()
{
    if (m_state->timer)
        m_state->timer->deleteLater();
    delete m_state;
}

const ModalSeen &ModalAnswer::seen() const
{
    return m_state->seen;
}

bool ModalAnswer::wait(int timeoutMs) const
{
    // qWaitFor processes events while it waits, so the polling timer keeps running; it returns
    // false if nothing was seen in time.
    return QTest::qWaitFor([this] { return m_state->seen.seen; }, timeoutMs);
}

} // namespace QuorvaneTest
