#pragma once

#include "posting/Crosspost.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace Quorvane {

struct ControlStates;

/**
 * @short The "Post Message" page: the interval slider (sliderpost), its text (Label5) and the Post
 * button (cmdpost).
 *
 * The text under the title follows the slider. intervalSettled() reports a value the user has let
 * go of (every change made without dragging, and the release of a drag), so the owner stores only
 * settled values.
 *
 * The posting mode: "Post separately to each group" (optseparately, the default) or "Crosspost: one
 * article to several groups at once" (optcrosspost) with "Groups per article" (spingroupsperarticle,
 * 1 to 20, default 5, enabled in crosspost mode); postingModeChanged() reports every change the
 * user makes. Under them the run's spam score (lblspamscore), then Preview (cmdpreview) and, while a
 * run goes on, Stop (cmdstop), which disables itself once pressed.
 */
class PostPage : public QWidget
{
    Q_OBJECT

public:
    explicit PostPage(QWidget *parent = nullptr);

    int intervalSeconds() const;
    /** Sets the slider without reporting it as settled; values outside 3..60 are held to the range. */
    void setIntervalSeconds(int seconds);

    void applyControlStates(const ControlStates &states);

    PostingMode postingMode() const;
    /** The spin box's value, whatever the mode. */
    int groupsPerArticle() const;
    /** Sets the mode and the spin box without reporting a change; the size is held to 1..20. */
    void setPostingMode(PostingMode mode, int groupsPerArticle);
    /** The score line's text. */
    void setSpamScoreText(const QString &text);
    QString spamScoreText() const;
    /** Shows Stop (enabled) while a run goes on, hides it otherwise; "Post as a New Run Instead" waits meanwhile. */
    void setRunning(bool running);

    /** Shows (or hides) "Replace the previous copy", ticked as @p checked; shown only for a saved posting. */
    void showReplacePrevious(bool shown, bool checked);
    /** True when the box is shown and ticked: the run replaces the saved posting's last run. */
    bool replacePrevious() const;
    /** Whether the box is ticked, shown or not (what a saved posting keeps). */
    bool replacePreviousTicked() const;
    /**
     * What the next Post does instead of a new run (the correction of a past run), above the Post
     * button (lblcorrection) with "Post as a New Run Instead" (cmdnewrun) beside it; empty hides both.
     */
    void setCorrectionText(const QString &text);
    QString correctionText() const;
    /** The line about the run in flight (lblrunprogress): groups done, next article, time left; empty hides it. */
    void setRunProgress(const QString &text);
    QString runProgress() const;
    /** The run was asked to stop: Stop stays in sight, greyed, until the run has ended. */
    void setStopping();

    /** One line under the Post button about the run ("Reconnecting… (attempt 2)"); empty hides it. */
    void setRunNotice(const QString &text);
    QString runNotice() const;

signals:
    void postRequested();
    void intervalSettled(int seconds);
    void postingModeChanged();
    void previewRequested();
    void stopRequested();
    /** "Post as a New Run Instead": the correction shown is to be dropped. */
    void newRunRequested();

private:
    void showInterval(int seconds);
    void addPostingOptions(QWidget *frame, QVBoxLayout *layout);
    void addRunButtons(QWidget *frame, QVBoxLayout *layout);
    void showPostingMode();
    void addCorrectionBox(QWidget *frame, QVBoxLayout *layout);

    QLabel *m_runNotice = nullptr;
    QWidget *m_correction = nullptr;
    QLabel *m_correctionText = nullptr;
    QPushButton *m_newRun = nullptr;
    QLabel *m_runProgress = nullptr;

    QLabel *m_interval;
    QSlider *m_slider;
    QPushButton *m_post;

    QCheckBox *m_replacePrevious = nullptr;
    QRadioButton *m_separately = nullptr;
    QRadioButton *m_crosspost = nullptr;
    QSpinBox *m_groupsPerArticle = nullptr;
    QLabel *m_spamScore = nullptr;
    QPushButton *m_preview = nullptr;
    QPushButton *m_stop = nullptr;
};

} // namespace Quorvane
