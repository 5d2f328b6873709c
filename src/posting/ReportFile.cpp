#include "posting/ReportFile.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

ReportFile::ReportFile(const QString &path, Clock clock, const QLocale &locale)
    : m_path(path)
    , m_clock(std::move(clock))
    , m_locale(locale)
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
}

QByteArray ReportFile::timestamp() const
{
    const QString format = m_locale.dateFormat(QLocale::ShortFormat) + u' ' + m_locale.timeFormat(QLocale::LongFormat);
    return m_locale.toString(m_clock(), format).toUtf8();
}

bool ReportFile::appendSuccess(const QString &group, const QString &note)
{
    const QByteArray suffix = note.isEmpty() ? QByteArray() : " (" + note.toUtf8() + ')';
    return append(timestamp() + ' ' + group.toUtf8() + "   Article Posted OK" + suffix + "\r\n");
}

bool ReportFile::appendFailure(const QString &group, const QByteArray &replyText)
{
    // The reply as it came off the wire, its CR LF included, with every LF turned into CR LF.
    QByteArray reply = replyText + "\r\n";
    reply.replace('\n', "\r\n");
    return append("\r\n" + timestamp() + ' ' + group.toUtf8() + "   " + reply + "\r\n");
}

bool ReportFile::append(const QByteArray &record)
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_error = file.errorString();
        return false;
    }
    const bool written = file.write(record) == record.size() && file.flush();
    if (!written)
        m_error = file.errorString();
    file.close();
    return written;
}

} // namespace Quorvane
