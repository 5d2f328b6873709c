#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace Quorvane {

/**
 * @short Puts one article on the news server and reports what became of it.
 *
 * postArticle() hands over the article's wire bytes (header, empty line, dot-stuffed body and the
 * closing ".\r\n"); the implementation sends the POST command, waits for the server's invitation
 * and then sends the bytes. Exactly one of the two signals follows for every article: verdict()
 * with the server's final reply, or failed() when no final reply can come (connection lost, not
 * connected, ...). Only one article is handed over at a time: the caller waits for the outcome.
 */
class ArticleSender : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void postArticle(const QByteArray &article) = 0;

signals:
    /**
     * The server's final reply to the article: @p code (240 posted; 440, 441, ... refused) and the
     * whole reply line @p replyLine as received, code included, without its line end.
     */
    void verdict(int code, const QByteArray &replyLine);
    /** No final reply will come for the article; @p reason says why, in words for the report. */
    void failed(const QString &reason);
};

} // namespace Quorvane
