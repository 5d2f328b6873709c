#include "posting/ArticleComposer.h"

#include "posting/HeaderText.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

QByteArray fromHeader(const QString &name, const QString &address)
{
    if (HeaderText::isAscii(name))
        return "From: \"" + name.toUtf8() + "\" <" + address.toUtf8() + ">\r\n";
    // An encoded word may not stand inside a quoted string, so the display name goes bare.
    return "From: " + HeaderText::encodedWords(name) + " <" + address.toUtf8() + ">\r\n";
}

QByteArray subjectHeader(const QString &subject)
{
    const QByteArray value = HeaderText::isAscii(subject) ? subject.toUtf8() : HeaderText::encodedWords(subject);
    return "Subject: " + value + "\r\n";
}

QByteArray withCrLfLineBreaks(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size() + text.size() / 32 + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\r') {
            result += "\r\n";
            if (i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
        } else if (c == '\n') {
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

QString ArticleComposer::groupNameProblem(const QString &group)
{
    if (group.isEmpty())
        return u"Not posted: the group name is empty."_s;
    for (const QChar c : group) {
        if (c.isSpace() || c == u',' || c.category() == QChar::Other_Control)
            return u"Not posted: a group name cannot hold blanks, commas or control characters."_s;
    }
    return {};
}

QByteArray ArticleComposer::bodyBytes(const QString &body)
{
    const QByteArray text = withCrLfLineBreaks(body.toUtf8()) + "\r\n";
    QByteArray result;
    result.reserve(text.size() + text.size() / 64 + 8);
    bool atLineStart = true;
    for (const char c : text) {
        if (atLineStart && c == '.')
            result += '.';
        result += c;
        atLineStart = c == '\n';
    }
    result += ".\r\n";
    return result;
}

ComposedArticle ArticleComposer::compose(const PostInputs &inputs, const QString &group, const QByteArray &messageId)
{
    ComposedArticle article;
    article.problem = groupNameProblem(group);
    if (!article.ok())
        return article;

    const QString name = HeaderText::withoutControls(inputs.senderName);
    const QString address = HeaderText::withoutControls(inputs.senderAddress);
    const QString subject = HeaderText::withoutControls(inputs.subject);
    const bool ascii = HeaderText::isAscii(name) && HeaderText::isAscii(address) && HeaderText::isAscii(subject) &&
                       HeaderText::isAscii(inputs.body) && HeaderText::isAscii(group);

    article.bytes = fromHeader(name, address) + "Newsgroups: " + group.toUtf8() + "\r\n" + subjectHeader(subject);
    if (!messageId.isEmpty())
        article.bytes += "Message-ID: " + messageId + "\r\n";
    if (!ascii) {
        article.bytes += "MIME-Version: 1.0\r\n"
                         "Content-Type: text/plain; charset=UTF-8\r\n"
                         "Content-Transfer-Encoding: 8bit\r\n";
    }
    article.bytes += "\r\n" + bodyBytes(inputs.body);
    return article;
}

} // namespace Quorvane
