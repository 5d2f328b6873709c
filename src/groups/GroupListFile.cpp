#include "GroupListFile.h"

#include "GroupListFileReader.h"
#include "GroupListFileWriter.h"

#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/** Steps over the delimiter at @p p (a comma or one line end, CR LF counting once). */
qsizetype skipDelimiter(QByteArrayView data, qsizetype p)
{
    if (p >= data.size())
        return p;
    if (data[p] == '\r' && p + 1 < data.size() && data[p + 1] == '\n')
        return p + 2;
    return p + 1;
}

} // namespace

GroupListParser::GroupListParser(QByteArrayView data)
    : m_data(data)
{
    // Room for every byte up front: growing a large arena step by step costs a copy and fresh
    // pages at every step. The name count is a guess (group names are rarely under 16 bytes).
    m_names.reserve(data.size() / 16 + 1, data.size());
}

qsizetype GroupListParser::delimiterFrom(qsizetype from)
{
    // memchr over the rest of the line for a comma and a CR; the line's LF is found once per line.
    const char *const base = m_data.data();
    const qsizetype n = m_data.size();
    if (m_nextLf < from) {
        const void *lf = std::memchr(base + from, '\n', size_t(n - from));
        m_nextLf = lf ? static_cast<const char *>(lf) - base : n;
    }
    qsizetype end = m_nextLf;
    for (char c : {',', '\r'}) {
        if (const void *hit = std::memchr(base + from, c, size_t(end - from)))
            end = static_cast<const char *>(hit) - base;
    }
    return end;
}

bool GroupListParser::parse(qsizetype bytes)
{
    const char *const base = m_data.data();
    const qsizetype n = m_data.size();
    const qsizetype stop = m_position + bytes;
    qsizetype &p = m_position;
    while (m_complete && p < n && p < stop) {
        while (p < n && base[p] == ' ')
            ++p;
        if (p < n && base[p] == '"') {
            const qsizetype close = m_data.indexOf('"', p + 1);
            if (close < 0) {
                m_complete = false;
                break;
            }
            if (close > p + 1)
                m_names.append(m_data.sliced(p + 1, close - p - 1));
            p = delimiterFrom(close + 1);
        } else {
            const qsizetype begin = p;
            p = delimiterFrom(p);
            if (p > begin)
                m_names.append(m_data.sliced(begin, p - begin));
        }
        p = skipDelimiter(m_data, p);
    }
    return !m_complete || p >= n;
}

GroupNames parseGroupList(QByteArrayView data, bool *complete)
{
    GroupListParser parser(data);
    parser.parse(data.size());
    if (complete)
        *complete = parser.complete();
    return parser.takeNames();
}

GroupListReadResult readGroupListFile(const QString &path)
{
    GroupListFileReader reader(path);
    while (!reader.step()) {
    }
    GroupListReadResult result;
    result.complete = reader.outcome().ok();
    result.names = reader.takeNames();
    return result;
}

ListItemForm listItemForm(QByteArrayView name)
{
    // The reader ends an item at a comma or a line end, skips blanks in front of it and takes an
    // item that starts with a quote up to the next quote.
    const bool needsQuotes = name.startsWith(' ') || name.startsWith('"') || name.contains(',') ||
                             name.contains('\r') || name.contains('\n');
    if (!needsQuotes)
        return ListItemForm::Plain;
    return name.contains('"') ? ListItemForm::Impossible : ListItemForm::Quoted;
}

QString unsavableNameText(QByteArrayView name)
{
    return u"the group name \"%1\" holds a double quote together with a comma, a line break or a leading blank, "
           u"which a list file cannot hold"_s.arg(QString::fromUtf8(name));
}

Result<void> writeGroupListFile(const QString &path, const GroupNames &names)
{
    GroupListFileWriter writer(path, names);
    while (!writer.step()) {
    }
    return writer.outcome();
}

} // namespace Quorvane
