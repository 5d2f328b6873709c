#include "nntp/Reply.h"

#include <QStringDecoder>

namespace Quorvane {

std::optional<Reply> Reply::parse(const QByteArray &line)
{
    if (line.size() < 3)
        return std::nullopt;
    const char a = line.at(0), b = line.at(1), c = line.at(2);
    if (a < '1' || a > '5' || b < '0' || b > '9' || c < '0' || c > '9')
        return std::nullopt;
    if (line.size() > 3 && line.at(3) != ' ')
        return std::nullopt;
    return Reply{(a - '0') * 100 + (b - '0') * 10 + (c - '0'), line};
}

QString Reply::text() const
{
    return serverText(line);
}

bool isEndOfData(const QByteArray &line)
{
    return line.size() == 1 && line.at(0) == '.';
}

void unstuffDataLine(QByteArray &line)
{
    if (line.startsWith('.'))
        line.remove(0, 1);
}

QString serverText(const QByteArray &bytes)
{
    // A byte-order mark at the start is kept as U+FEFF like any other character: the text shows
    // what the server sent, not a tidied version of it.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

} // namespace Quorvane
