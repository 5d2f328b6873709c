#pragma once

#include <QString>

namespace Quorvane::Cli {

/**
 * @short The progress line of a posting run on the command line: articles done out of all, the
 * rate so far and the time left.
 *
 * The time left is the articles still to go times the interval (the run sends one article per
 * interval, so the interval, not the rate so far, sets the pace).
 */
class RunProgress
{
public:
    RunProgress(int articles, int intervalSeconds);

    /** One more article has its verdict. */
    void articleDone() { ++m_done; }
    int done() const { return m_done; }
    int articles() const { return m_articles; }

    /** "3/10 articles, 12.0 a minute, about 0:00:21 left" after @p elapsedMs milliseconds of the run. */
    QString text(qint64 elapsedMs) const;

private:
    int m_articles;
    int m_intervalSeconds;
    int m_done = 0;
};

} // namespace Quorvane::Cli
