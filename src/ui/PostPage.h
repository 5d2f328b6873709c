#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

namespace Quorvane {

struct ControlStates;

/**
 * @short The "Post Message" page: the interval slider (sliderpost), its text (Label5) and the Post
 * button (cmdpost).
 *
 * The text under the title follows the slider. intervalSettled() reports a value the user has let
 * go of (every change made without dragging, and the release of a drag), so the owner stores only
 * settled values.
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

    /** One line under the Post button about the run ("Reconnecting… (attempt 2)"); empty hides it. */
    void setRunNotice(const QString &text);
    QString runNotice() const;

signals:
    void postRequested();
    void intervalSettled(int seconds);

private:
    void showInterval(int seconds);

    QLabel *m_runNotice = nullptr;

    QLabel *m_interval;
    QSlider *m_slider;
    QPushButton *m_post;
};

} // namespace Quorvane
