/*
 * Runs STAT lookups one at a time. start() resets the state and calls next(), which asks the
 * sender about the article at index m_outcomes.size(). onChecked() records the outcome and calls
 * next() again, so the outcome list is also the cursor. m_waiting marks a lookup in flight and
 * filters stray sender signals. m_stopping holds the end back until that lookup answers, and
 * onFailed() gives every remaining article NoAnswer.
 */
#include "posting/RunCheck.h"

#include "app/ControlEscapes.h"
#include "posting/ArticleSender.h"
#include "posting/Crosspost.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QString CheckOutcome::text(Audience audience) const
{
    const char *word = "";
    switch (state) {
    case State::Present:
        word = QT_TRANSLATE_NOOP("RunCheck", "present");
        break;
    case State::Gone:
        word = QT_TRANSLATE_NOOP("RunCheck", "gone");
        break;
    case State::Answer:
        word = QT_TRANSLATE_NOOP("RunCheck", "answer");
        break;
    case State::NoAnswer:
        word = QT_TRANSLATE_NOOP("RunCheck", "no answer");
        break;
    }
    // The state word is translated for the audience; Present and Gone lines carry only the
    // Message-ID and the groups.
    QString line = Translations::forAudience(audience, "RunCheck", word) + u"  "_s +
                   QString::fromLatin1(article.messageId) + u"  "_s + batchName(article.groups);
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

QString RunCheck::summary(Audience audience) const
{
    using State = CheckOutcome::State;
    const auto say = [audience](const char *source) { return Translations::forAudience(audience, "RunCheck", source); };
    QString text =
        say(QT_TRANSLATE_NOOP("RunCheck", "%1 present, %2 gone")).arg(count(State::Present)).arg(count(State::Gone));
    if (const int other = count(State::Answer))
        text += say(QT_TRANSLATE_NOOP("RunCheck", ", %1 other answers")).arg(other);
    if (const int none = count(State::NoAnswer))
        text += say(QT_TRANSLATE_NOOP("RunCheck", ", %1 without an answer")).arg(none);
    return text;
}

void RunCheck::next()
{
    // The check ends after a stop or once each article has an outcome; with an empty list, start()
    // finishes at once.
    if (m_stopping || m_outcomes.size() == m_articles.size()) {
        finish();
        return;
    }
    // Without a connection nothing is sent: onFailed() marks this article and every later one
    // NoAnswer.
    if (!m_sender->isConnected()) {
        onFailed(tr("There is no connection to the news server."));
        return;
    }
    m_waiting = true;
    m_sender->checkArticle(m_articles.at(m_outcomes.size()).messageId);
}

void RunCheck::onChecked(int code, const QByteArray &replyLine)
{
    // Answers that arrive while this check has no lookup waiting are not recorded.
    if (!m_running || !m_waiting)
        return;
    m_waiting = false;
    using State = CheckOutcome::State;
    // 223 gives Present and 430 gives Gone; any other code, such as 500, gives Answer with the
    // reply line kept.
    const State state = code == 223 ? State::Present : code == 430 ? State::Gone : State::Answer;
    m_outcomes.append(CheckOutcome{m_articles.at(m_outcomes.size()), state, replyLine});
    emit checked(m_outcomes.constLast());
    next();
}

void RunCheck::onFailed(const QString &reason)
{
    // A failure while running ends the check even when no lookup is waiting; outcomes already
    // recorded are kept.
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
