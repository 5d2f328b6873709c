#pragma once

#include <QObject>

class QSocketNotifier;

namespace Quorvane {

/**
 * @short Turns SIGTERM, SIGHUP and SIGINT into a Qt signal, so the program can end the way Exit does.
 *
 * A signal handler may do next to nothing; this one writes the signal's number into a socket pair,
 * and the event loop reads it there and emits received(). Only one instance may exist at a time
 * (the handlers are process-wide). A second signal while the first is handled is read the same way.
 */
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    /** False when the socket pair or the handlers could not be set up (the signals then end the program). */
    bool isActive() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace Quorvane
