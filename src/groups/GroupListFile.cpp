#include "GroupListFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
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

QString fileProblem(const QFileDevice &file)
{
    return u"%1: %2"_s.arg(file.fileName(), file.errorString());
}

} // namespace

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

GroupNames parseGroupList(QByteArrayView data, bool *complete)
{
    GroupNames names;
    const char *const base = data.data();
    const qsizetype n = data.size();
    // Room for every byte and one name per line up front: growing a large arena step by step costs
    // a copy and fresh pages at every step.
    names.reserve(qsizetype(std::count(data.begin(), data.end(), '\n')) + 1, n);

    // Where the next item delimiter at or after a position is: memchr over the rest of the line for
    // a comma and a CR, the line's LF found once per line.
    qsizetype nextLf = -1;
    auto delimiterFrom = [&](qsizetype from) {
        if (nextLf < from) {
            const void *lf = std::memchr(base + from, '\n', size_t(n - from));
            nextLf = lf ? static_cast<const char *>(lf) - base : n;
        }
        qsizetype end = nextLf;
        for (char c : {',', '\r'}) {
            if (const void *hit = std::memchr(base + from, c, size_t(end - from)))
                end = static_cast<const char *>(hit) - base;
        }
        return end;
    };

    qsizetype p = 0;
    bool closed = true;
    while (p < n) {
        while (p < n && base[p] == ' ')
            ++p;
        if (p < n && base[p] == '"') {
            const qsizetype close = data.indexOf('"', p + 1);
            if (close < 0) {
                closed = false;
                break;
            }
            if (close > p + 1)
                names.append(data.sliced(p + 1, close - p - 1));
            p = delimiterFrom(close + 1);
        } else {
            const qsizetype begin = p;
            p = delimiterFrom(p);
            if (p > begin)
                names.append(data.sliced(begin, p - begin));
        }
        p = skipDelimiter(data, p);
    }
    if (complete)
        *complete = closed;
    return names;
}

GroupListReadResult readGroupListFile(const QString &path)
{
    GroupListReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray data = file.readAll();
    const bool readWhole = file.error() == QFileDevice::NoError;
    file.close();
    bool closed = false;
    result.names = parseGroupList(data, &closed);
    result.complete = readWhole && closed;
    return result;
}

Result<void> writeGroupListFile(const QString &path, const GroupNames &names)
{
    constexpr qsizetype Flush = 1 << 20;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Problem{fileProblem(file)};
    QByteArray chunk;
    chunk.reserve(Flush + 4096);
    auto flush = [&] {
        const bool ok = file.write(chunk) == chunk.size();
        chunk.resize(0);
        return ok;
    };
    for (qsizetype row = 0; row < names.count(); ++row) {
        const QByteArrayView name = names.bytesAt(row);
        switch (listItemForm(name)) {
        case ListItemForm::Plain:
            chunk.append(name);
            break;
        case ListItemForm::Quoted:
            chunk.append('"').append(name).append('"');
            break;
        case ListItemForm::Impossible:
            file.cancelWriting();
            return Problem{unsavableNameText(name)};
        }
        chunk.append("\r\n", 2);
        if (chunk.size() >= Flush && !flush())
            return Problem{fileProblem(file)};
    }
    // Flushed and checked before the commit: a commit alone can report success for a write that
    // failed at the end.
    if (!flush() || !file.flush() || file.error() != QFileDevice::NoError || !file.commit())
        return Problem{fileProblem(file)};
    return {};
}

} // namespace Quorvane
