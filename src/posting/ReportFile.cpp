#include "posting/ReportFile.h"

#include "app/ControlEscapes.h"
#include "app/FileAccess.h"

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

namespace {

} // namespace

QByteArray ReportFile::timestamp() const
{
    const QString format = m_locale.dateFormat(QLocale::ShortFormat) + u' ' + m_locale.timeFormat(QLocale::LongFormat);
    return m_locale.toString(m_clock(), format).toUtf8();
}

Result<void> ReportFile::appendSuccess(const QString &group, const QString &note)
{
    const QByteArray suffix = note.isEmpty() ? QByteArray() : " (" + escapedControls(note.toUtf8()) + ')';
    return append(timestamp() + ' ' + escapedControls(group.toUtf8()) + "   Article Posted OK" + suffix + "\r\n");
}

Result<void> ReportFile::appendFailure(const QString &group, const QByteArray &replyText)
{
    // The reply's bytes as they came off the wire, followed by its CR LF with the LF turned into
    // CR LF, as the record has always ended: "\r\r\n", then the closing CR LF.
    return append("\r\n" + timestamp() + ' ' + escapedControls(group.toUtf8()) + "   " + escapedControls(replyText) +
                  "\r\r\n\r\n");
}

Result<void> ReportFile::append(const QByteArray &record)
{
    return appendToFile(m_path, record);
}

} // namespace Quorvane
