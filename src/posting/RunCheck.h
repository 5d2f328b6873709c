#pragma once

#include "app/Translations.h"
#include "posting/TakeBackArticle.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace Quorvane {

class ArticleSender;

/** What the server said about one article of a run. */
struct CheckOutcome
{
    enum class State {
        Present,  ///< 223: the server has it
        Gone,     ///< 430: the server does not have it (withdrawn, expired, never arrived)
        Answer,   ///< any other reply: the server's answer is all there is
        NoAnswer, ///< the connection ended before the server answered
    };

    EarlierArticle article;
    State state = State::NoAnswer;
    QByteArray replyLine; ///< the server's reply line, or the reason there was none

    /**
     * One line for the user: "present", "gone" or "answer", the Message-ID, the groups, and the
     * server's reply where it says more (control characters escaped).
     */
    QString text(Audience audience = Audience::Record) const;
};

/**
 * @short Asks the server, article by article, whether the articles of a run are there (STAT).
 *
 * start() looks up each article in turn through the sender (one lookup at a time, as NNTP wants);
 * checked() follows each answer, finished() the last one. When the connection ends, every article
 * not yet looked up gets NoAnswer with the reason, and finished() follows. stop() ends the check
 * after the lookup under way. Changes nothing on the server. Does not own the sender.
 */
class RunCheck : public QObject
{
    Q_OBJECT

public:
    explicit RunCheck(ArticleSender *sender, QObject *parent = nullptr);

    /** Starts looking up @p articles; false (nothing started) while a check is under way. */
    bool start(const QList<EarlierArticle> &articles);
    void stop();
    bool isRunning() const { return m_running; }

    QList<CheckOutcome> outcomes() const { return m_outcomes; }
    int count(CheckOutcome::State state) const;
    /** "N present, M gone" and, when there are, "K other answers" and "J without an answer". */
    QString summary(Audience audience = Audience::Record) const;

signals:
    void checked(const Quorvane::CheckOutcome &outcome);
    void finished();

private:
    void next();
    void onChecked(int code, const QByteArray &replyLine);
    void onFailed(const QString &reason);
    void finish();

    ArticleSender *m_sender;
    QList<EarlierArticle> m_articles;
    QList<CheckOutcome> m_outcomes;
    bool m_running = false;
    bool m_waiting = false;
    bool m_stopping = false;
};

} // namespace Quorvane
