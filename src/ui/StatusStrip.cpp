/*
 * Builds the strip under the pages and keeps its readiness line and lights in step with what the
 * owner reports. Row 0 of a grid holds the connection light pair and the status words. Row 1 holds
 * the readiness light pair and its text. Row 2 holds the run's progress line beside Stop.
 * Previous, Next and Exit follow to the right. The buttons only re-emit their clicks as signals.
 * The readiness text has two sources: setReadyText keeps the usual line, and a non-empty
 * setWaitingText overrides it. applyControlStates decides whether the usual line is visible, but a
 * waiting text always shows.
 */
#include "StatusStrip.h"

#include "ControlState.h"
#include "IndicatorLight.h"
#include "PageParts.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// Makes a 13 by 13 label named name under parent, showing the indicator pixmap in colour.
QLabel *light(const QString &name, const QColor &colour, QWidget *parent)
{
    auto *l = namedWidget<QLabel>(name, parent);
    l->setPixmap(indicatorPixmap(colour));
    l->setFixedSize(13, 13);
    return l;
}

} // namespace

StatusStrip::StatusStrip(QWidget *parent)
    : QWidget(parent)
    , m_state(namedLabel(u"lblstate"_s, QString(), this))
    , m_ready(namedLabel(u"lblready"_s, QString(), this))
    , m_connected(light(u"img_connected"_s, QColor(0, 170, 0), this))
    , m_notConnected(light(u"img_notconnected"_s, QColor(200, 0, 0), this))
    , m_readyLight(light(u"img_ready"_s, QColor(0, 170, 0), this))
    , m_notReadyLight(light(u"img_notready"_s, QColor(230, 160, 0), this))
    , m_runProgress(namedLabel(u"lblstriprun"_s, QString(), this))
    , m_stop(namedButton(u"cmdstripstop"_s, tr("Stop"), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);

    auto *status = new QGridLayout;
    status->setHorizontalSpacing(4);
    status->setVerticalSpacing(1);
    // The status and readiness words use the Verdana font that verdanaFont derives from the
    // label's own font, cut to nine tenths of its size; for example, 9 points becomes 8.1.
    for (QLabel *l : {m_state, m_ready}) {
        QFont f = verdanaFont(l->font());
        f.setPointSizeF(f.pointSizeF() * 0.9);
        l->setFont(f);
    }
    makeBold(m_ready);
    // Each pair of lights shares one slot with no spacing, so whichever light of the pair is
    // visible takes the same place.
    auto *connectedSlot = new QHBoxLayout;
    connectedSlot->setSpacing(0);
    connectedSlot->addWidget(m_connected);
    connectedSlot->addWidget(m_notConnected);
    auto *readySlot = new QHBoxLayout;
    readySlot->setSpacing(0);
    readySlot->addWidget(m_readyLight);
    readySlot->addWidget(m_notReadyLight);
    status->addLayout(connectedSlot, 0, 0);
    status->addWidget(m_state, 0, 1);
    status->addLayout(readySlot, 1, 0);
    status->addWidget(m_ready, 1, 1);
    auto *runRow = new QHBoxLayout;
    runRow->setSpacing(6);
    runRow->addWidget(m_runProgress, 1);
    runRow->addWidget(m_stop);
    status->addLayout(runRow, 2, 0, 1, 2);
    status->setColumnStretch(1, 1);
    layout->addLayout(status, 1);

    auto *previous = namedButton(u"cmdprev"_s, tr("<<  &Previous"), this);
    auto *next = namedButton(u"cmdnext"_s, tr("&Next  >>"), this);
    auto *exit = namedButton(u"cmdclose"_s, tr("E&xit"), this);
    // Auto-default is off, so none of these buttons turns into a default button that Enter
    // presses.
    for (QPushButton *b : {previous, next, exit}) {
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    connect(previous, &QPushButton::clicked, this, &StatusStrip::previousRequested);
    connect(next, &QPushButton::clicked, this, &StatusStrip::nextRequested);
    connect(exit, &QPushButton::clicked, this, &StatusStrip::exitRequested);

    m_runProgress->setWordWrap(true);
    m_stop->setAutoDefault(false);
    m_stop->setToolTip(tr("Stops the posting run once the article under way has its answer"));
    // Stop greys itself at once, so a second click cannot emit stopRequested again; only
    // setRunning(true) enables it for the next run.
    connect(m_stop, &QPushButton::clicked, this, [this] {
        m_stop->setEnabled(false);
        emit stopRequested();
    });
    // The strip starts with no run line and no Stop. The not-connected light is the only light
    // visible until applyControlStates sets the lights.
    m_runProgress->hide();
    m_stop->hide();
    m_connected->hide();
    m_readyLight->hide();
    m_notReadyLight->hide();
}

void StatusStrip::setStatusText(const QString &text)
{
    m_state->setText(text);
}

void StatusStrip::setStatusToolTip(const QString &text)
{
    m_state->setToolTip(text);
}

// The usual line is always stored, but it is shown only while no waiting text holds the label.
void StatusStrip::setReadyText(const QString &text)
{
    m_readyText = text;
    if (m_waitingText.isEmpty())
        m_ready->setText(text);
}

// A waiting text shows even while the control states hide the readiness line. Clearing it brings
// back the stored usual line, which stays visible only if the last control states said so.
void StatusStrip::setWaitingText(const QString &text)
{
    m_waitingText = text;
    m_ready->setText(text.isEmpty() ? m_readyText : text);
    m_ready->setVisible(!text.isEmpty() || m_readyTextVisible);
}

void StatusStrip::setRunProgress(const QString &text)
{
    m_runProgress->setText(text);
    m_runProgress->setVisible(!text.isEmpty());
}

// The same call that shows Stop also enables it again after an earlier setStopping greyed it.
void StatusStrip::setRunning(bool running)
{
    m_stop->setVisible(running);
    m_stop->setEnabled(running);
}

void StatusStrip::setStopping()
{
    m_stop->setEnabled(false);
}

// Exactly one connection light shows. The readiness pair shows neither light when readiness is
// neither Ready nor NotReady. The visibility flag is kept so that a later setWaitingText("") can
// restore it.
void StatusStrip::applyControlStates(const ControlStates &states)
{
    m_connected->setVisible(states.connectedLight);
    m_notConnected->setVisible(!states.connectedLight);
    m_readyLight->setVisible(states.readiness == ReadinessLight::Ready);
    m_notReadyLight->setVisible(states.readiness == ReadinessLight::NotReady);
    m_readyTextVisible = states.readyTextVisible;
    m_ready->setVisible(states.readyTextVisible || !m_waitingText.isEmpty());
}

} // namespace Quorvane
