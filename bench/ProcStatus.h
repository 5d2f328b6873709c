#pragma once

#include <QByteArray>
#include <QFile>

namespace QuorvaneBench {

/** A value in kB from /proc/self/status, e.g. "VmHWM" (peak resident memory) or "VmRSS"; -1 if unknown. */
inline long procStatusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray wanted = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace QuorvaneBench
