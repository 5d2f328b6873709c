#include "posting/RunCheck.h"

#include "app/ControlEscapes.h"
#include "posting/ArticleSender.h"
#include "posting/Crosspost.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QString CheckOutcome::text() const
{
    QString word;
    switch (state) {
    case State::Present:
        word = u"present"_s;
        break;
    case State::Gone:
        word = u"gone"_s;
        break;
    case State::Answer:
        word = u"answer"_s;
        break;
    case State::NoAnswer:
        word = u"no answer"_s;
        break;
    }
    QString line = word + u"  "_s + QString::fromLatin1(article.messageId) + u"  "_s + batchName(article.groups);
    if (state == State::Answer || state == State::NoAnswer)
        line += u": "_s + QString::fromUtf8(escapedControls(replyLine));
    return line;
}

RunCheck::RunCheck(ArticleSender *sender, QObject *parent)
    : QObject(parent)
    , m_sender(sender)
{
    connect(m_sender, &ArticleSender::checked, this, &RunCheck::onChecked);
    connect(m_sender, &ArticleSender::failed, this, &RunCheck::onFailed);
}

bool RunCheck::start(const QList<EarlierArticle> &articles)
{
    if (m_running)
        return false;
    m_articles = articles;
    m_outcomes.clear();
    m_running = true;
    m_stopping = false;
    next();
    return true;
}

void RunCheck::stop()
{
    if (!m_running)
        return;
    if (m_waiting)
        m_stopping = true; // the lookup under way is still taken
    else
        finish();
}

int RunCheck::count(CheckOutcome::State state) const
{
    return int(std::count_if(m_outcomes.cbegin(), m_outcomes.cend(),
                             [state](const CheckOutcome &outcome) { return outcome.state == state; }));
}

QString RunCheck::summary() const
{
    using State = CheckOutcome::State;
    QString text = u"%1 present, %2 gone"_s.arg(count(State::Present)).arg(count(State::Gone));
    if (const int other = count(State::Answer))
        text += u", %1 other answers"_s.arg(other);
    if (const int none = count(State::NoAnswer))
        text += u", %1 without an answer"_s.arg(none);
    return text;
}

void RunCheck::next()
{
    if (m_stopping || m_outcomes.size() == m_articles.size()) {
        finish();
        return;
    }
    if (!m_sender->isConnected()) {
        onFailed(u"There is no connection to the news server."_s);
        return;
    }
    m_waiting = true;
    m_sender->checkArticle(m_articles.at(m_outcomes.size()).messageId);
}

void RunCheck::onChecked(int code, const QByteArray &replyLine)
{
    if (!m_running || !m_waiting)
        return;
    m_waiting = false;
    using State = CheckOutcome::State;
    const State state = code == 223 ? State::Present : code == 430 ? State::Gone : State::Answer;
    m_outcomes.append(CheckOutcome{m_articles.at(m_outcomes.size()), state, replyLine});
    emit checked(m_outcomes.constLast());
    next();
}

void RunCheck::onFailed(const QString &reason)
{
    if (!m_running)
        return;
    m_waiting = false;
    while (m_outcomes.size() < m_articles.size()) {
        m_outcomes.append(
            CheckOutcome{m_articles.at(m_outcomes.size()), CheckOutcome::State::NoAnswer, reason.toUtf8()});
        emit checked(m_outcomes.constLast());
    }
    finish();
}

void RunCheck::finish()
{
    m_running = false;
    m_waiting = false;
    m_stopping = false;
    emit finished();
}

} // namespace Quorvane
