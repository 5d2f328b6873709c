#include "TextContrast.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Quorvane {

namespace {

const QColor kClassicBlue(0, 0, 255);

double channelLuminance(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channelLuminance(rgb.redF()) + 0.7152 * channelLuminance(rgb.greenF()) +
           0.0722 * channelLuminance(rgb.blueF());
}

QColor mixed(const QColor &from, const QColor &to, double share)
{
    const auto channel = [share](float a, float b) { return a + (b - a) * share; };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()))
        .toRgb();
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableBlue(const QColor &background, const QColor &link)
{
    if (contrastRatio(kClassicBlue, background) >= kReadableContrast)
        return kClassicBlue;
    if (link.isValid() && contrastRatio(link, background) >= kReadableContrast)
        return link;
    // Away from the background: towards white on a dark one, towards black on a light one.
    const QColor target = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background)
                              ? QColor(Qt::white)
                              : QColor(Qt::black);
    constexpr int kSteps = 40;
    for (int step = 1; step < kSteps; ++step) {
        const QColor candidate = mixed(kClassicBlue, target, double(step) / kSteps);
        if (contrastRatio(candidate, background) >= kReadableContrast)
            return candidate;
    }
    return target;
}

QColor readableLink(const QColor &background, const QColor &link)
{
    if (link.isValid() && contrastRatio(link, background) >= kReadableContrast)
        return link;
    return readableBlue(background, link);
}

namespace {

/** Chooses the text colour of the widget it watches again at each palette change. */
class ReadableText : public QObject
{
public:
    ReadableText(QWidget *widget, TextColourChoice choice)
        : QObject(widget)
        , m_widget(widget)
        , m_choice(choice)
    {
        recolour();
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::PaletteChange)
            recolour();
        return QObject::eventFilter(watched, event);
    }

private:
    void recolour()
    {
        QPalette p = m_widget->palette();
        const QColor colour = m_choice(p.color(QPalette::Window), p.color(QPalette::Link));
        // Setting the colour brings one more palette change, which finds nothing left to do.
        if (p.isBrushSet(QPalette::Active, QPalette::WindowText) && p.color(QPalette::WindowText) == colour)
            return;
        // Only the text colour is the widget's own: the others still come from its parent.
        QPalette own;
        own.setColor(QPalette::WindowText, colour);
        m_widget->setPalette(own);
    }

    QWidget *m_widget;
    TextColourChoice m_choice;
};

} // namespace

void keepTextReadable(QWidget *widget, TextColourChoice choice)
{
    new ReadableText(widget, choice);
}

} // namespace Quorvane
