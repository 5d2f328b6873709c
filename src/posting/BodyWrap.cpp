#include "posting/BodyWrap.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::BodyWrap {

namespace {

/** The line breaks of a body as typed or pasted: CR LF, lone LF or lone CR. */
const QRegularExpression &lineBreak()
{
    static const QRegularExpression breaks(u"\r\n|\n|\r"_s);
    return breaks;
}

/**
 * What every line a long line is broken into starts with: its quote marks (">", "> > ", ">>") with
 * one blank after them, or else its indentation.
 */
QString linePrefix(const QString &line)
{
    qsizetype end = 0;
    while (end < line.size() && (line.at(end) == u'>' || line.at(end) == u' '))
        ++end;
    QString prefix = line.left(end);
    if (!prefix.contains(u'>'))
        return prefix; // blanks only: the indentation
    while (prefix.endsWith(u"  "_s))
        prefix.chop(1);
    return prefix;
}

void wrapLine(const QString &line, int width, QStringList &out)
{
    const QString prefix = linePrefix(line);
    const QStringList words = line.mid(prefix.size()).split(u' ', Qt::SkipEmptyParts);
    QString current = prefix;
    bool empty = true;
    for (const QString &word : words) {
        if (!empty && current.size() + 1 + word.size() > width) {
            out << current;
            current = prefix;
            empty = true;
        }
        if (!empty)
            current += u' ';
        current += word;
        empty = false;
    }
    out << current;
}

} // namespace

int linesLongerThan(const QString &body, int limit)
{
    int count = 0;
    for (const QStringView line : QStringView(body).split(lineBreak()))
        count += line.size() > limit ? 1 : 0;
    return count;
}

QString wrapped(const QString &body, int width)
{
    QStringList out;
    for (const QString &line : body.split(lineBreak())) {
        if (line.size() <= width || line == u"-- "_s)
            out << line;
        else
            wrapLine(line, width, out);
    }
    return out.join(u'\n');
}

} // namespace Quorvane::BodyWrap
