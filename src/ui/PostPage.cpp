#include "PostPage.h"

#include "ControlState.h"
#include "PageParts.h"

#include <QFrame>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

PostPage::PostPage(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *frame = namedWidget<QFrame>(u"frapost"_s, this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(frame);
    auto *title = namedLabel(u"Label1"_s, u"Press The Button To Post Your Articles."_s, frame);
    m_interval = namedLabel(u"Label5"_s, QString(), frame);
    for (QLabel *l : {title, m_interval}) {
        makeBold(l);
        l->setAlignment(Qt::AlignCenter);
    }
    m_slider = namedWidget<QSlider>(u"sliderpost"_s, frame);
    m_slider->setOrientation(Qt::Horizontal);
    m_slider->setRange(3, 60);
    m_slider->setValue(3);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(5);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(3);
    m_slider->setAccessibleName(u"Seconds between posts"_s);
    m_post = namedButton(u"cmdpost"_s, u"Post &To Selected Groups."_s, frame);
    m_runNotice = namedLabel(u"lblrunnotice"_s, QString(), frame);
    m_runNotice->setTextFormat(Qt::PlainText);
    m_runNotice->setAlignment(Qt::AlignCenter);
    m_runNotice->hide();
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addWidget(m_interval);
    layout->addWidget(m_slider);
    layout->addWidget(m_post, 0, Qt::AlignHCenter);
    layout->addWidget(m_runNotice);
    layout->addStretch(1);
    outer->addWidget(frame);
    showInterval(m_slider->value());

    connect(m_post, &QPushButton::clicked, this, &PostPage::postRequested);
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        showInterval(value);
        if (!m_slider->isSliderDown())
            emit intervalSettled(value);
    });
    connect(m_slider, &QSlider::sliderReleased, this, [this] { emit intervalSettled(m_slider->value()); });
}

int PostPage::intervalSeconds() const
{
    return m_slider->value();
}

void PostPage::setIntervalSeconds(int seconds)
{
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(std::clamp(seconds, m_slider->minimum(), m_slider->maximum()));
    showInterval(m_slider->value());
}

void PostPage::showInterval(int seconds)
{
    m_interval->setText(u"Each  post will go every "_s + QString::number(seconds) + u" seconds."_s);
}

void PostPage::setRunNotice(const QString &text)
{
    m_runNotice->setText(text);
    m_runNotice->setVisible(!text.isEmpty());
}

QString PostPage::runNotice() const
{
    return m_runNotice->text();
}

void PostPage::applyControlStates(const ControlStates &states)
{
    m_post->setEnabled(states.post);
    m_post->setToolTip(states.postWhy);
}

} // namespace Quorvane
