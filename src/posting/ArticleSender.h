#pragma once

#include "posting/RunArticle.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace Quorvane {

/**
 * @short Puts one article on the news server and reports what became of it.
 *
 * postArticle() hands over the article's wire bytes (header, empty line, dot-stuffed body and the
 * closing ".\r\n"); the implementation sends the POST command, waits for the server's invitation
 * and then sends the bytes. Exactly one of two signals follows for every article: verdict() with
 * the server's final reply, or failed() when no final reply can come (connection lost, not
 * connected, ...). checkArticle() asks the server whether an article is there (STAT): checked()
 * or failed() follows. Only one article or check is handed over at a time: the caller waits for
 * the outcome. reconnect() connects again to the same server; ready() says when it takes commands.
 */
class ArticleSender : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void postArticle(const QByteArray &article) = 0;
    /** Asks whether the article @p messageId is on the server. */
    virtual void checkArticle(const QByteArray &messageId) = 0;
    /** True while the server takes articles (or will once its logon is done). */
    virtual bool isConnected() const = 0;
    /** Connects again with the last connection's settings; false when there is nothing to reconnect. */
    virtual bool reconnect() = 0;
    /** The server the articles go to, for the run's journal. */
    virtual RunServer server() const = 0;

signals:
    /**
     * The server's final reply to the article: @p code (240 posted; 440, 441, ... refused) and the
     * whole reply line @p replyLine as received, code included, without its line end.
     */
    void verdict(int code, const QByteArray &replyLine);
    /** The server's answer to checkArticle(): 223 the article is there, 430 it is not, or another. */
    void checked(int code, const QByteArray &replyLine);
    /** No reply will come for the article or check under way (the connection ended or was not there). */
    void failed(const QString &reason);
    /** The server takes commands (again). */
    void ready();
};

} // namespace Quorvane
