#pragma once

#include <QLabel>

namespace Quorvane {

/**
 * @short A label that acts as a link: pointing-hand cursor, link colours, clicked() on a left click.
 *
 * The text stays plain (no markup), so text() is exactly what is shown.
 */
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace Quorvane
