/*
 * Builds the progress line of a posting run from the articles done, the time elapsed and the fixed
 * interval between sends.
 */
#include "cli/RunProgress.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Cli {

RunProgress::RunProgress(int articles, int intervalSeconds)
    : m_articles(articles)
    , m_intervalSeconds(intervalSeconds)
{
}

QString RunProgress::text(qint64 elapsedMs) const
{
    // Clamped to 1 ms so the rate stays finite at the start: 3 done after 15000 ms is 3 / 0.25 =
    // 12.0 a minute.
    const double minutes = double(std::max<qint64>(elapsedMs, 1)) / 60000.0;
    const double rate = m_done / minutes;
    // 7 articles left at 3 seconds each is 21 seconds, shown as 0:00:21.
    const qint64 left = qint64(std::max(0, m_articles - m_done)) * m_intervalSeconds;
    const QString time = u"%1:%2:%3"_s.arg(left / 3600)
                             .arg(left / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(left % 60, 2, 10, QLatin1Char('0'));
    return QCoreApplication::translate("RunProgress", "%1/%2 articles, %3 a minute, about %4 left")
        .arg(m_done)
        .arg(m_articles)
        .arg(QString::number(rate, 'f', 1), time);
}

} // namespace Quorvane::Cli
