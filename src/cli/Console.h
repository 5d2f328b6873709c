#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

class QIODevice;

namespace Quorvane::Cli {

/** How much the command line says on standard error beside results and errors (-q, -v). */
enum class Verbosity {
    Quiet,   ///< errors and questions only: no progress, no notes
    Normal,  ///< errors, progress and notes on what the run does (reconnecting, resuming)
    Verbose, ///< also each step of the connection and where the password key came from
};

/**
 * @short Where the command-line mode writes: results to standard output, notices and progress to
 * standard error.
 *
 * Results are one line each (a verdict, a server, a summary). Progress is one line that is redrawn
 * in place when standard error is a terminal; elsewhere (a log file, a timer's journal) it is
 * written as a line of its own now and then (the first at once, then at most one per
 * progressLineInterval()). Lines that can hold text from a server or a file
 * are written with their control characters escaped, so they can never move the cursor or forge a
 * line; only the program's own texts (help) go out as they are. The verbosity decides which notes
 * and steps are shown; results and errors always are. Does not own the devices.
 */
class Console
{
public:
    Console(QIODevice *out, QIODevice *err, bool errIsTerminal);

    /** The process's own standard output and error. */
    static Console standard();

    /** One line on standard output, control characters escaped. */
    void result(const QByteArray &line);
    void result(const QString &line);
    /** One line of fields separated by a tab on standard output, each field's control characters escaped. */
    void fields(const QStringList &fields);
    /** The program's own text on standard output, as it is (line breaks kept). */
    void text(const QString &text);
    /** One line on standard error, control characters escaped, whatever the verbosity. */
    void notice(const QString &line);
    /** An error: notice() of the line after "quorvane: ". */
    void error(const QString &line);
    /** A note on what is done: notice() unless quiet. */
    void note(const QString &line);
    /** A step of the work: notice() when verbose only. */
    void step(const QString &line);
    void setVerbosity(Verbosity verbosity) { m_verbosity = verbosity; }
    Verbosity verbosity() const { return m_verbosity; }
    /** Redraws the progress line on a terminal; elsewhere writes it when its time has come; quiet: nothing. */
    void progress(const QString &line);
    static constexpr qint64 progressLineInterval() { return 30000; }
    /** Ends a progress line that is shown, so the next notice starts on a fresh line. */
    void endProgress();
    bool errIsTerminal() const { return m_errIsTerminal; }

private:
    void write(QIODevice *device, const QByteArray &bytes);

    QIODevice *m_out;
    QIODevice *m_err;
    bool m_errIsTerminal;
    bool m_progressShown = false;
    Verbosity m_verbosity = Verbosity::Normal;
    QElapsedTimer m_sinceProgressLine; ///< invalid until the first progress line is written
};

} // namespace Quorvane::Cli
