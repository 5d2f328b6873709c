#include "GroupListFile.h"

#include "GroupListFileReader.h"
#include "GroupListFileWriter.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/** The first comma, CR or LF at or after @p p; the end of @p data when there is none. */
qsizetype delimiterFrom(QByteArrayView data, qsizetype p)
{
    const char *const base = data.data();
    const qsizetype n = data.size();
    while (p < n && base[p] != ',' && base[p] != '\r' && base[p] != '\n')
        ++p;
    return p;
}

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

ListItemCut cutListItem(QByteArrayView data, qsizetype from, bool atEnd)
{
    using Kind = ListItemCut::Kind;
    const qsizetype n = data.size();
    qsizetype p = from;
    while (p < n && data[p] == ' ')
        ++p;
    ListItemCut cut;
    qsizetype delimiter = 0;
    if (p < n && data[p] == '"') {
        const qsizetype close = data.indexOf('"', p + 1);
        if (close < 0) {
            cut.kind = atEnd ? Kind::Unclosed : Kind::More;
            return cut;
        }
        cut.begin = p + 1;
        cut.size = close - p - 1;
        delimiter = delimiterFrom(data, close + 1);
    } else {
        delimiter = delimiterFrom(data, p);
        cut.begin = p;
        cut.size = delimiter - p;
    }
    // Without the delimiter in sight, or with a CR that may have its LF in what follows, the item
    // is not over yet.
    if (!atEnd && (delimiter >= n || (data[delimiter] == '\r' && delimiter + 1 == n))) {
        cut.kind = Kind::More;
        return cut;
    }
    cut.kind = cut.size > 0 ? Kind::Item : Kind::Empty;
    cut.next = skipDelimiter(data, delimiter);
    return cut;
}

GroupListParser::GroupListParser(QByteArrayView data)
    : m_data(data)
{
    // Room for every byte up front: growing a large arena step by step costs a copy and fresh
    // pages at every step. The name count is a guess (group names are rarely under 16 bytes).
    m_names.reserve(data.size() / 16 + 1, data.size());
}

bool GroupListParser::parse(qsizetype bytes)
{
    const qsizetype stop = m_position + bytes;
    while (m_complete && m_position < m_data.size() && m_position < stop) {
        const ListItemCut cut = cutListItem(m_data, m_position, true);
        if (cut.kind == ListItemCut::Kind::Unclosed) {
            m_complete = false;
            break;
        }
        if (cut.kind == ListItemCut::Kind::Item)
            m_names.append(m_data.sliced(cut.begin, cut.size));
        m_position = cut.next;
    }
    return !m_complete || m_position >= m_data.size();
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
    return QCoreApplication::translate(
               "GroupListFile",
               "the group name \"%1\" holds a double quote together with a comma, a line break or a leading blank, "
               "which a list file cannot hold")
        .arg(QString::fromUtf8(name));
}

Result<void> writeGroupListFile(const QString &path, const GroupNames &names)
{
    GroupListFileWriter writer(path, names);
    while (!writer.step()) {
    }
    return writer.outcome();
}

} // namespace Quorvane
