#pragma once

#include "app/Result.h"

#include <QByteArray>

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

namespace Quorvane {

/**
 * @short The posting report: one record per verdict, appended to a plain-text file.
 *
 * Each record is written by opening the file for appending (creating it when missing, mode 0600),
 * writing the record in one write and closing, so the file is complete after every record. The
 * report is never written through a symbolic link (see appendToFile()). Records start
 * with a timestamp: the short date and the long time of the locale, separated by one blank.
 *   success: timestamp, blank, group, three blanks, "Article Posted OK", CR LF (with a note:
 *            "Article Posted OK (note)")
 *   failure: CR LF, timestamp, blank, group, three blanks, the reply line followed by its CR LF
 *            with the LF turned into CR LF (so "...\r\r\n"), and a closing CR LF.
 * The group and the reply are fields: their bytes are written as they are (a server's line in the
 * server's charset, our own texts in UTF-8), except that control characters are escaped (\r, \n,
 * \t, \xHH) and a backslash is doubled, so that one record is always exactly one record.
 * A record that cannot be written is lost; the append functions return the Problem, which says why.
 */
class ReportFile
{
public:
    using Clock = std::function<QDateTime()>;

    /** The report at @p path; @p clock gives the time of each record (the current time when empty). */
    explicit ReportFile(const QString &path, Clock clock = {}, const QLocale &locale = QLocale::system());

    QString path() const { return m_path; }

    /**
     * @p note: how the success was learnt when not from the verdict itself; empty for none. A
     * record that cannot be written gives the Problem (it names the file and the reason).
     */
    Result<void> appendSuccess(const QString &group, const QString &note = {});
    /** @p replyText: the server's reply line without its line end, or a reason in words. */
    Result<void> appendFailure(const QString &group, const QByteArray &replyText);

private:
    QByteArray timestamp() const;
    Result<void> append(const QByteArray &record);

    QString m_path;
    Clock m_clock;
    QLocale m_locale;
};

} // namespace Quorvane
