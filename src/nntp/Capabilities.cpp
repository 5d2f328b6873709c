/*
 * Keeps the server's capability lines verbatim and answers questions by splitting each line into
 * words on demand, matching the first word as the label and the rest as arguments, both
 * case-insensitively.
 */
#include "nntp/Capabilities.h"

#include "nntp/Reply.h"

#include <algorithm>
#include <utility>

namespace Quorvane {

namespace {

bool sameWord(const QByteArray &word, QByteArrayView wanted)
{
    return word.compare(wanted, Qt::CaseInsensitive) == 0;
}

} // namespace

Capabilities::Capabilities(QByteArrayList lines)
    : m_lines(std::move(lines))
{
}

bool Capabilities::append(QByteArray line)
{
    if (m_lines.size() >= MaxLines)
        return false;
    unstuffDataLine(line);
    m_lines.append(std::move(line));
    return true;
}

bool Capabilities::has(QByteArrayView label) const
{
    return has(label, QByteArrayView());
}

bool Capabilities::has(QByteArrayView label, QByteArrayView argument) const
{
    for (const QByteArray &line : m_lines) {
        // simplified() folds runs of blanks, so "COMPRESS  DEFLATE" still splits into two words,
        // and an empty line gives one empty word.
        const QByteArrayList words = line.simplified().split(' ');
        if (!sameWord(words.front(), label))
            continue;
        // A null argument, as the one-parameter has() passes, accepts any line with the label.
        if (argument.isNull() || std::any_of(words.cbegin() + 1, words.cend(),
                                             [argument](const QByteArray &w) { return sameWord(w, argument); }))
            return true;
    }
    return false;
}

} // namespace Quorvane
