#pragma once

#include "posting/PostingTimer.h"

#include <QTimer>

namespace Quorvane {

/** The posting timer on a QTimer of the event loop; owns that QTimer. */
class QtPostingTimer : public PostingTimer
{
    Q_OBJECT

public:
    explicit QtPostingTimer(QObject *parent = nullptr);

    void start(int intervalMs) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer *m_timer;
};

} // namespace Quorvane
