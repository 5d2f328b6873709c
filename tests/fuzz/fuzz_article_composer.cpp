// The article's wire form for any sender, subject, body and group.
//
// Input: sender name, sender address, subject and group (UTF-8, as FuzzedDataProvider cuts them), then
// the body.
// Properties of every article the composer makes:
// - every line ends with CR LF and no CR or LF stands alone, and the article ends with CR LF "." CR LF;
// - no line is longer than 998 bytes;
// - the line "." comes only at the end (no lone "." line inside);
// - no header injection: the header is made of the known fields only, each once (From, Newsgroups and
//   Subject always), and of continuation lines that start with a blank; Newsgroups names the group.

#include "FuzzSupport.h"

#include "posting/ArticleComposer.h"

#include <QSet>

#include <fuzzer/FuzzedDataProvider.h>

using namespace Quorvane;
using QuorvaneFuzz::require;

namespace {

constexpr qsizetype MaxLineBytes = 998;

QString textOf(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

void checkLineBreaks(const QByteArray &article)
{
    for (qsizetype i = 0; i < article.size(); ++i) {
        if (article[i] == '\r')
            require(i + 1 < article.size() && article[i + 1] == '\n', "no CR stands alone", article);
        if (article[i] == '\n')
            require(i > 0 && article[i - 1] == '\r', "no LF stands alone", article);
    }
    require(article.endsWith("\r\n.\r\n"), "the article ends with CR LF . CR LF", article);
}

void checkHeader(const QByteArrayList &header, const QString &group)
{
    static const QSet<QByteArray> known = {"From",         "Newsgroups",   "Subject",
                                           "MIME-Version", "Content-Type", "Content-Transfer-Encoding",
                                           "Message-ID",   "Date",         "User-Agent"};
    QSet<QByteArray> seen;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QByteArray &line = header[i];
        if (line.startsWith(' ') || line.startsWith('\t')) {
            require(i > 0, "the header does not begin with a continuation line", line);
            continue;
        }
        const qsizetype colon = line.indexOf(": ");
        const QByteArray name = line.left(colon);
        require(colon > 0 && known.contains(name), "every header line is a known field or a continuation", line);
        require(!seen.contains(name), "each header field comes once", line);
        seen.insert(name);
        if (name == "Newsgroups")
            require(line.mid(colon + 2) == group.toUtf8(), "Newsgroups names the group", line);
    }
    require(seen.contains("From") && seen.contains("Newsgroups") && seen.contains("Subject"),
            "From, Newsgroups and Subject are there", header.join("\\n"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    PostInputs inputs;
    inputs.senderName = textOf(input.ConsumeRandomLengthString(1200));
    inputs.senderAddress = textOf(input.ConsumeRandomLengthString(1200));
    inputs.subject = textOf(input.ConsumeRandomLengthString(1200));
    const QString group = textOf(input.ConsumeRandomLengthString(200));
    inputs.body = textOf(input.ConsumeRemainingBytesAsString());

    const ComposedArticle article = ArticleComposer::compose(inputs, group);
    if (!article.ok())
        return 0;

    checkLineBreaks(article.bytes);
    QByteArrayList lines = article.bytes.split('\n');
    lines.removeLast(); // what follows the last CR LF: nothing
    for (QByteArray &line : lines)
        line.chop(1); // the CR
    for (qsizetype i = 0; i < lines.size(); ++i) {
        require(lines[i].size() <= MaxLineBytes, "no line is longer than 998 bytes", lines[i].left(80));
        require(lines[i] != "." || i == lines.size() - 1, "no lone \".\" line inside the article",
                article.bytes.left(200));
    }
    const qsizetype headerEnd = lines.indexOf(QByteArray());
    require(headerEnd > 0, "an empty line ends the header", article.bytes.left(200));
    checkHeader(lines.first(headerEnd), group);
    return 0;
}
