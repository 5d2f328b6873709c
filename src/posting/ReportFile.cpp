#include "posting/ReportFile.h"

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

/**
 * @p field with every control character written as a visible escape (CR as \r, LF as \n, TAB as
 * \t, the others as \xHH) and each backslash doubled, so no field can end its record early or
 * make up one of its own, and an escape can be told from the same text sent by a server. Every
 * other byte, 8-bit ones included, is kept as it is.
 */
QByteArray escaped(QByteArrayView field)
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    QByteArray out;
    out.reserve(field.size());
    for (const char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out.append("\\\\", 2);
        } else if (c == '\r') {
            out.append("\\r", 2);
        } else if (c == '\n') {
            out.append("\\n", 2);
        } else if (c == '\t') {
            out.append("\\t", 2);
        } else if (byte < 0x20 || byte == 0x7f) {
            out.append("\\x", 2);
            out.append(hexDigits[byte >> 4]);
            out.append(hexDigits[byte & 0xf]);
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace

QByteArray ReportFile::timestamp() const
{
    const QString format = m_locale.dateFormat(QLocale::ShortFormat) + u' ' + m_locale.timeFormat(QLocale::LongFormat);
    return m_locale.toString(m_clock(), format).toUtf8();
}

bool ReportFile::appendSuccess(const QString &group, const QString &note)
{
    const QByteArray suffix = note.isEmpty() ? QByteArray() : " (" + escaped(note.toUtf8()) + ')';
    return append(timestamp() + ' ' + escaped(group.toUtf8()) + "   Article Posted OK" + suffix + "\r\n");
}

bool ReportFile::appendFailure(const QString &group, const QByteArray &replyText)
{
    // The reply's bytes as they came off the wire, followed by its CR LF with the LF turned into
    // CR LF, as the record has always ended: "\r\r\n", then the closing CR LF.
    return append("\r\n" + timestamp() + ' ' + escaped(group.toUtf8()) + "   " + escaped(replyText) + "\r\r\n\r\n");
}

bool ReportFile::append(const QByteArray &record)
{
    const Result<void> written = appendToFile(m_path, record);
    if (!written)
        m_error = written.problem().message;
    return written.ok();
}

} // namespace Quorvane
