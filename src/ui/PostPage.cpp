/*
 * Builds the Post page: the interval slider, the choice between posting separately and
 * crossposting with a groups-per-article size, a spam score line, the replace-previous box, the
 * correction banner, and the Post, Preview and Stop buttons. User actions leave the page as
 * signals (postRequested, previewRequested, stopRequested, newRunRequested, postingModeChanged,
 * intervalSettled). The window pushes state back in through setters for the run state, its
 * progress and notice texts, and the control states. Setters that take values from the window
 * block the signals, so loading saved values is not reported as a user change.
 */
#include "PostPage.h"

#include "ControlState.h"
#include "PageParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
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
    auto *title = namedLabel(u"Label1"_s, tr("Press The Button To Post Your Articles."), frame);
    m_interval = namedLabel(u"Label5"_s, QString(), frame);
    // The title and the interval line share bold, centered text.
    for (QLabel *l : {title, m_interval}) {
        makeBold(l);
        l->setAlignment(Qt::AlignCenter);
    }
    m_slider = namedWidget<QSlider>(u"sliderpost"_s, frame);
    m_slider->setOrientation(Qt::Horizontal);
    // The interval runs from 3 to 60 seconds and starts at the shortest, 3.
    m_slider->setRange(3, 60);
    m_slider->setValue(3);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(5);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(3);
    m_slider->setAccessibleName(tr("Seconds between posts"));
    m_post = namedButton(u"cmdpost"_s, tr("Post &To Selected Groups."), frame);
    m_runNotice = namedLabel(u"lblrunnotice"_s, QString(), frame);
    m_runNotice->setTextFormat(Qt::PlainText);
    m_runNotice->setAlignment(Qt::AlignCenter);
    m_runNotice->hide();
    m_runProgress = namedLabel(u"lblrunprogress"_s, QString(), frame);
    m_runProgress->setAlignment(Qt::AlignCenter);
    m_runProgress->setWordWrap(true);
    makeBold(m_runProgress);
    m_runProgress->hide();
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addWidget(m_interval);
    layout->addWidget(m_slider);
    addPostingOptions(frame, layout);
    addCorrectionBox(frame, layout);
    layout->addWidget(m_post, 0, Qt::AlignHCenter);
    layout->addWidget(m_runProgress);
    addRunButtons(frame, layout);
    layout->addWidget(m_runNotice);
    layout->addStretch(1);
    outer->addWidget(frame);
    // The interval line is filled once here, because no valueChanged fires for the starting value.
    showInterval(m_slider->value());

    connect(m_post, &QPushButton::clicked, this, &PostPage::postRequested);
    // While dragging, only the label follows the slider; intervalSettled fires once on release, or
    // at once for key and click changes. Dragging from 3 to 10 updates the label at each step and
    // emits intervalSettled(10) once.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        showInterval(value);
        if (!m_slider->isSliderDown())
            emit intervalSettled(value);
    });
    connect(m_slider, &QSlider::sliderReleased, this, [this] { emit intervalSettled(m_slider->value()); });
}

void PostPage::showReplacePrevious(bool shown, bool checked)
{
    m_replacePrevious->setVisible(shown);
    m_replacePrevious->setChecked(checked);
}

bool PostPage::replacePrevious() const
{
    // isHidden() reflects the box's own hide, not whether the page is on screen, so a ticked box
    // counts while the page is in the background.
    return !m_replacePrevious->isHidden() && m_replacePrevious->isChecked();
}

bool PostPage::replacePreviousTicked() const
{
    // Unlike replacePrevious(), this ignores visibility and keeps the tick for when the box is
    // shown again.
    return m_replacePrevious->isChecked();
}

void PostPage::addPostingOptions(QWidget *frame, QVBoxLayout *layout)
{
    m_separately = namedWidget<QRadioButton>(u"optseparately"_s, frame);
    m_separately->setText(tr("Post sep&arately to each group"));
    m_crosspost = namedWidget<QRadioButton>(u"optcrosspost"_s, frame);
    m_crosspost->setText(tr("&Crosspost: one article to several groups at once"));
    // The group makes the two modes exclusive, and its buttonClicked carries user clicks to the
    // page.
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_separately);
    modes->addButton(m_crosspost);
    m_separately->setChecked(true);
    auto *sizeLabel = namedLabel(u"lblgroupsperarticle"_s, tr("&Groups per article"), frame);
    m_groupsPerArticle = namedWidget<QSpinBox>(u"spingroupsperarticle"_s, frame);
    m_groupsPerArticle->setRange(MinGroupsPerArticle, MaxGroupsPerArticle);
    m_groupsPerArticle->setValue(5);
    // The label's access key now focuses the spin box, which is announced as "Groups per article".
    labelField(sizeLabel, m_groupsPerArticle);
    m_spamScore = namedLabel(u"lblspamscore"_s, QString(), frame);
    m_spamScore->setAlignment(Qt::AlignCenter);

    auto *size = new QHBoxLayout;
    size->addSpacing(24);
    size->addWidget(sizeLabel);
    size->addWidget(m_groupsPerArticle);
    size->addStretch(1);
    layout->addWidget(m_separately);
    layout->addWidget(m_crosspost);
    layout->addLayout(size);
    layout->addWidget(m_spamScore);
    // Shown while a saved posting is open: its next run supersedes the copies of its last one.
    m_replacePrevious = namedWidget<QCheckBox>(u"chkreplaceprevious"_s, frame);
    m_replacePrevious->setText(tr("Rep&lace the previous copy"));
    m_replacePrevious->setChecked(true);
    m_replacePrevious->setVisible(false);
    layout->addWidget(m_replacePrevious, 0, Qt::AlignHCenter);
    // Separately is ticked here, so the size box starts disabled.
    showPostingMode();

    // buttonClicked fires only on clicks, so the setChecked() in setPostingMode() does not emit
    // postingModeChanged.
    connect(modes, &QButtonGroup::buttonClicked, this, [this] {
        showPostingMode();
        emit postingModeChanged();
    });
    connect(m_groupsPerArticle, &QSpinBox::valueChanged, this, [this] { emit postingModeChanged(); });
}

void PostPage::addRunButtons(QWidget *frame, QVBoxLayout *layout)
{
    m_preview = namedButton(u"cmdpreview"_s, tr("Pre&view"), frame);
    m_stop = namedButton(u"cmdstop"_s, tr("&Stop"), frame);
    m_stop->hide();
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_preview);
    row->addWidget(m_stop);
    row->addStretch(1);
    layout->addLayout(row);
    connect(m_preview, &QPushButton::clicked, this, &PostPage::previewRequested);
    connect(m_stop, &QPushButton::clicked, this, [this] {
        // The article under way still gets its verdict; one press is enough.
        m_stop->setEnabled(false);
        emit stopRequested();
    });
}

void PostPage::addCorrectionBox(QWidget *frame, QVBoxLayout *layout)
{
    m_correction = namedWidget<QFrame>(u"fracorrection"_s, frame);
    auto *box = new QHBoxLayout(m_correction);
    box->setContentsMargins(0, 0, 0, 0);
    m_correctionText = namedLabel(u"lblcorrection"_s, QString(), m_correction);
    m_correctionText->setTextFormat(Qt::PlainText); // the subject of a past run is data
    m_correctionText->setWordWrap(true);
    makeBold(m_correctionText);
    m_newRun = namedButton(u"cmdnewrun"_s, tr("Post as a New Run &Instead"), m_correction);
    box->addWidget(m_correctionText, 1);
    box->addWidget(m_newRun);
    m_correction->hide();
    layout->addWidget(m_correction);
    connect(m_newRun, &QPushButton::clicked, this, &PostPage::newRunRequested);
}

void PostPage::setCorrectionText(const QString &text)
{
    m_correctionText->setText(text);
    // Empty text hides the whole banner, button included, so correctionText() then reads empty.
    m_correction->setVisible(!text.isEmpty());
}

QString PostPage::correctionText() const
{
    return m_correction->isHidden() ? QString() : m_correctionText->text();
}

void PostPage::showPostingMode()
{
    m_groupsPerArticle->setEnabled(m_crosspost->isChecked());
}

PostingMode PostPage::postingMode() const
{
    return m_crosspost->isChecked() ? PostingMode::Crosspost : PostingMode::Separately;
}

int PostPage::groupsPerArticle() const
{
    return m_groupsPerArticle->value();
}

void PostPage::setPostingMode(PostingMode mode, int groupsPerArticle)
{
    // Only the spin box needs blocking: setChecked() on a radio button does not emit the group's
    // buttonClicked.
    const QSignalBlocker quiet(m_groupsPerArticle);
    (mode == PostingMode::Crosspost ? m_crosspost : m_separately)->setChecked(true);
    m_groupsPerArticle->setValue(groupsPerArticle);
    showPostingMode();
}

void PostPage::setSpamScoreText(const QString &text)
{
    m_spamScore->setText(text);
}

QString PostPage::spamScoreText() const
{
    return m_spamScore->text();
}

void PostPage::setRunning(bool running)
{
    m_stop->setVisible(running);
    m_stop->setEnabled(running);
    // Stop is enabled again for each run, undoing the press that disabled it.
    m_newRun->setEnabled(!running); // a correction under way is stopped with Stop, never turned into a new run
}

int PostPage::intervalSeconds() const
{
    return m_slider->value();
}

void PostPage::setIntervalSeconds(int seconds)
{
    const QSignalBlocker quiet(m_slider);
    // Out-of-range values are clamped: 90 becomes 60 and 1 becomes 3, with no intervalSettled
    // because the slider is blocked.
    m_slider->setValue(std::clamp(seconds, m_slider->minimum(), m_slider->maximum()));
    showInterval(m_slider->value());
}

void PostPage::showInterval(int seconds)
{
    m_interval->setText(tr("Each  post will go every %1 seconds.").arg(seconds));
}

void PostPage::setRunProgress(const QString &text)
{
    m_runProgress->setText(text);
    // Empty text hides the progress line, so no blank line is left in the layout.
    m_runProgress->setVisible(!text.isEmpty());
}

QString PostPage::runProgress() const
{
    return m_runProgress->text();
}

void PostPage::setStopping()
{
    // Stop is only disabled, not hidden; setRunning(false) hides it when the run ends.
    m_stop->setEnabled(false);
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
    // The tooltip carries the reason Post is disabled, and it is set whether Post is enabled or
    // not.
    m_post->setEnabled(states.post);
    m_post->setToolTip(states.postWhy);
}

} // namespace Quorvane
