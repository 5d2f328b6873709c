#pragma once

#include "posting/ArticleSender.h"

#include <QByteArrayList>
#include <QStringList>

#include <functional>

namespace QuorvaneTest {

/**
 * Keeps every article and lookup handed over; the test answers with reply(), answerCheck() or
 * fail(), and brings a connection back with comeBack().
 */
class FakeArticleSender : public Quorvane::ArticleSender
{
public:
    void postArticle(const QByteArray &article) override
    {
        articles.append(article);
        if (onPost)
            onPost();
    }
    void checkArticle(const QByteArray &messageId) override { checks.append(messageId); }
    bool isConnected() const override { return connected; }
    bool reconnect() override
    {
        ++reconnects;
        return canReconnect;
    }
    Quorvane::RunServer server() const override
    {
        return Quorvane::RunServer{QStringLiteral("news.example"), 119, Quorvane::Security::None};
    }

    void reply(int code, const QByteArray &line) { emit verdict(code, line); }
    void answerCheck(int code, const QByteArray &line) { emit checked(code, line); }
    void fail(const QString &reason)
    {
        connected = false;
        emit failed(reason);
    }
    void comeBack()
    {
        connected = true;
        emit ready();
    }

    /** The Message-ID header of article @p index. */
    QByteArray messageId(qsizetype index) const
    {
        const QByteArray &article = articles.at(index);
        const qsizetype start = article.indexOf("\r\nMessage-ID: ") + 14;
        return article.mid(start, article.indexOf("\r\n", start) - start);
    }

    /** The group named by the Newsgroups header of each article sent, in order. */
    QStringList groups() const
    {
        QStringList names;
        for (const QByteArray &article : articles) {
            const qsizetype start = article.indexOf("\r\nNewsgroups: ") + 14;
            names.append(QString::fromUtf8(article.mid(start, article.indexOf("\r\n", start) - start)));
        }
        return names;
    }

    QByteArrayList articles;
    QByteArrayList checks;
    std::function<void()> onPost;
    bool connected = true;
    bool canReconnect = true;
    int reconnects = 0;
};

} // namespace QuorvaneTest
