#pragma once

#include <QObject>

namespace Quorvane {

/**
 * @short The repeating timer that paces a posting run.
 *
 * start() (re)starts it with an interval; it then emits timeout() once per interval until stop().
 * A separate interface so a run can be driven by a fake clock in tests.
 */
class PostingTimer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /** Starts or restarts the timer: the next timeout() comes @p intervalMs from now. */
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();
};

} // namespace Quorvane
