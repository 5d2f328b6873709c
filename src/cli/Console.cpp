#include "cli/Console.h"

#include "app/ControlEscapes.h"

#include <QFile>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Cli {

Console::Console(QIODevice *out, QIODevice *err, bool errIsTerminal)
    : m_out(out)
    , m_err(err)
    , m_errIsTerminal(errIsTerminal)
{
}

Console Console::standard()
{
    // On the descriptors, not on C's streams: a line reaches a pipe (a script reading the verdicts
    // as they come) when it is written, not when a stream buffer fills or the program ends.
    static QFile out;
    static QFile err;
    if (!out.isOpen())
        (void)out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!err.isOpen())
        (void)err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return Console(&out, &err, isatty(STDERR_FILENO) == 1);
}

void Console::result(const QByteArray &line)
{
    endProgress();
    write(m_out, escapedControls(line) + '\n');
}

void Console::result(const QString &line)
{
    result(line.toUtf8());
}

void Console::fields(const QStringList &fields)
{
    endProgress();
    QByteArrayList escaped;
    for (const QString &field : fields)
        escaped.append(escapedControls(field.toUtf8()));
    write(m_out, escaped.join('\t') + '\n');
}

void Console::text(const QString &text)
{
    endProgress();
    write(m_out, text.toUtf8());
}

void Console::notice(const QString &line)
{
    endProgress();
    write(m_err, escapedControls(line.toUtf8()) + '\n');
}

void Console::error(const QString &line)
{
    notice(u"quorvane: "_s + line);
}

void Console::note(const QString &line)
{
    if (m_verbosity != Verbosity::Quiet)
        notice(line);
}

void Console::step(const QString &line)
{
    if (m_verbosity == Verbosity::Verbose)
        notice(line);
}

void Console::progress(const QString &line)
{
    if (m_verbosity == Verbosity::Quiet)
        return;
    if (!m_errIsTerminal) {
        if (m_sinceProgressLine.isValid() && m_sinceProgressLine.elapsed() < progressLineInterval())
            return;
        m_sinceProgressLine.start();
        write(m_err, escapedControls(line.toUtf8()) + '\n');
        return;
    }
    // Return to the line's start and clear it, then draw the new text.
    write(m_err, "\r\x1b[K" + escapedControls(line.toUtf8()));
    m_progressShown = true;
}

void Console::endProgress()
{
    if (!m_progressShown)
        return;
    m_progressShown = false;
    write(m_err, "\n");
}

void Console::write(QIODevice *device, const QByteArray &bytes)
{
    if (device)
        device->write(bytes);
}

} // namespace Quorvane::Cli
