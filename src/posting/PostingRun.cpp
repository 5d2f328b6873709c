#include "posting/PostingRun.h"

#include "posting/ArticleComposer.h"
#include "posting/ArticleSender.h"
#include "posting/GroupQueue.h"
#include "posting/PostingTimer.h"
#include "posting/ReportFile.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

constexpr int DefaultIntervalSeconds = 3;

QString remainingText(int count)
{
    return QString::number(count) + u" Remaining ..."_s;
}

} // namespace

PostingRun::PostingRun(ArticleSender *sender, GroupQueue *queue, PostingTimer *timer, ReportFile *report,
                       QObject *parent)
    : QObject(parent)
    , m_sender(sender)
    , m_queue(queue)
    , m_timer(timer)
    , m_report(report)
    , m_inputs([] { return PostInputs{}; })
    , m_intervalSeconds([] { return DefaultIntervalSeconds; })
{
    connect(m_timer, &PostingTimer::timeout, this, &PostingRun::onTimeout);
    connect(m_sender, &ArticleSender::verdict, this, &PostingRun::onVerdict);
    connect(m_sender, &ArticleSender::failed, this, &PostingRun::onSenderFailed);
}

void PostingRun::setInputsSource(std::function<PostInputs()> source)
{
    m_inputs = std::move(source);
}

void PostingRun::setIntervalSource(std::function<int()> source)
{
    m_intervalSeconds = std::move(source);
}

int PostingRun::intervalMs() const
{
    return m_intervalSeconds() * 1000;
}

void PostingRun::start()
{
    if (!m_running) {
        m_running = true;
        m_awaiting = false;
        m_stepDue = false;
        m_writeFailureShown = false;
    }
    if (m_awaiting) {
        m_stepDue = true;
        return;
    }
    runStep();
}

void PostingRun::stop()
{
    if (!m_running)
        return;
    if (m_awaiting)
        record(false, m_currentGroup,
               QByteArrayLiteral("No reply from the server: the run was stopped before it came."));
    end();
    emit stopped();
}

void PostingRun::onTimeout()
{
    if (!m_running)
        return;
    if (m_awaiting)
        m_stepDue = true;
    else
        runStep();
}

void PostingRun::runStep()
{
    m_stepDue = false;
    m_timer->start(intervalMs());

    const int count = m_queue->count();
    if (count == 0) {
        emit progressText(remainingText(0));
        // Steps never run while a verdict is out, so nothing is left to wait for: the run is over,
        // and there is nothing new to review.
        end();
        emit stopped();
        return;
    }

    setBusy(true);
    emit progressText(QString::number(count));
    const QString group = m_queue->first();
    const ComposedArticle article = ArticleComposer::compose(m_inputs(), group);
    m_currentGroup = group;
    m_queue->removeFirst();
    emit progressText(remainingText(m_queue->count()));
    if (m_queue->count() == 0)
        m_timer->stop();

    if (article.ok()) {
        m_awaiting = true;
        m_sender->postArticle(article.bytes);
    } else {
        record(false, group, article.problem.toUtf8());
        checkComplete();
    }
}

void PostingRun::onVerdict(int code, const QByteArray &replyLine)
{
    if (!m_running || !m_awaiting)
        return;
    m_awaiting = false;
    record(code == 240, m_currentGroup, replyLine);
    checkComplete();
    if (m_running && m_stepDue)
        runStep();
}

void PostingRun::onSenderFailed(const QString &reason)
{
    if (!m_running)
        return;
    if (m_awaiting)
        record(false, m_currentGroup, reason.toUtf8());
    end();
    emit stopped();
}

void PostingRun::record(bool success, const QString &group, const QByteArray &text)
{
    const bool written = success ? m_report->appendSuccess(group) : m_report->appendFailure(group, text);
    if (!written && !m_writeFailureShown) {
        m_writeFailureShown = true;
        emit recordWriteFailed(m_report->errorString());
    }
}

void PostingRun::checkComplete()
{
    if (!m_running || m_awaiting || m_queue->count() > 0)
        return;
    m_currentGroup.clear();
    end();
    emit completed();
}

void PostingRun::end()
{
    m_timer->stop();
    m_running = false;
    m_awaiting = false;
    m_stepDue = false;
    setBusy(false);
}

void PostingRun::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

} // namespace Quorvane
