/*
 * Keeps all names in one byte vector plus an offset vector with one entry more than there are
 * names, and a start index `first` so that removals from the front are cheap. Every row is shifted
 * by `first` before it indexes the vectors. The optional tag vector runs parallel to the offsets
 * minus their last entry, and any change goes through `d`, which detaches a shared arena first.
 * The Filler streams raw input into the same byte vector behind the names and moves each name
 * forward into place.
 */
#include "GroupNames.h"

#include <algorithm>
#include <cstring>

namespace Quorvane {

namespace {
// A removed head is compacted away once it is this long and longer than the live part.
constexpr qsizetype MinimumDeadHead = 4096;
} // namespace

// The arena starts with the single offset 0, so an empty list has count() 0 and byteCount() 0.
GroupNames::GroupNames()
    : d(new Arena)
{
}

QByteArrayView GroupNames::bytesAt(qsizetype row) const
{
    const Arena &a = *d;
    // Row 0 is arena entry `first`, because entries removed from the head stay until they are
    // compacted; a name ends where the next entry begins.
    const size_t i = size_t(a.first + row);
    const qint64 begin = a.offsets[i];
    return QByteArrayView(a.bytes.data() + begin, a.offsets[i + 1] - begin);
}

QString GroupNames::textAt(qsizetype row) const
{
    return QString::fromUtf8(bytesAt(row));
}

void GroupNames::append(QByteArrayView name)
{
    Arena &a = *d;
    a.bytes.insert(a.bytes.end(), name.begin(), name.end());
    // The new end becomes the last entry; for example, appending "ab" to "xyz" turns offsets 0,3
    // into 0,3,5.
    a.offsets.push_back(qint64(a.bytes.size()));
    if (a.hasTags)
        a.tags.push_back(NoTag);
}

void GroupNames::append(QByteArrayView name, quint32 tag)
{
    // A real tag switches the list to tags before the name goes in, which gives earlier names
    // NoTag. NoTag alone leaves a tagless list tagless.
    if (!d->hasTags && tag != NoTag)
        startTags();
    append(name);
    // back() is this name's slot, which the plain append pushed as NoTag.
    if (d->hasTags)
        d->tags.back() = tag;
}

void GroupNames::startTags()
{
    if (d->hasTags)
        return;
    Arena &a = *d;
    // One NoTag goes in for each entry of offsets but the last, dead head entries included, so
    // tags stay indexed exactly like offsets.
    a.tags.assign(a.offsets.size() - 1, NoTag);
    a.hasTags = true;
}

void GroupNames::setTag(qsizetype row, quint32 tag)
{
    // Setting NoTag on a tagless list changes nothing tagAt() reports, so no table is built.
    if (!d->hasTags && tag == NoTag)
        return;
    startTags();
    Arena &a = *d;
    a.tags[size_t(a.first + row)] = tag;
}

void GroupNames::clearTags()
{
    if (!d->hasTags)
        return;
    Arena &a = *d;
    a.tags = {};
    a.hasTags = false;
}

void GroupNames::append(const GroupNames &other)
{
    append(other, 0, other.count());
}

void GroupNames::append(const GroupNames &other, qsizetype from, qsizetype to)
{
    // An empty or reversed range appends nothing.
    if (to <= from)
        return;
    // The table is started before copying, so that the source's tags have somewhere to go.
    if (other.hasTags())
        startTags();
    const Arena &source = *other.d;
    Arena &a = *d;
    const size_t first = size_t(source.first + from);
    const size_t last = size_t(source.first + to);
    const qint64 begin = source.offsets[first];
    // `shift` turns source offsets into offsets here. If this list holds 10 bytes and the run
    // starts at source byte 40, every copied offset drops by 30.
    const qint64 shift = qint64(a.bytes.size()) - begin;
    a.bytes.insert(a.bytes.end(), source.bytes.begin() + begin, source.bytes.begin() + source.offsets[last]);
    // resize() grows the table geometrically, so many short runs in a row cost no regrowth each.
    size_t out = a.offsets.size();
    a.offsets.resize(out + (last - first));
    // Only the ends of the copied names are added, because the run's first begin is already this
    // list's last entry.
    for (size_t i = first + 1; i <= last; ++i)
        a.offsets[out++] = source.offsets[i] + shift;
    if (a.hasTags) {
        // A tagless source gives each copied name NoTag, which keeps tags aligned with offsets.
        if (source.hasTags)
            a.tags.insert(a.tags.end(), source.tags.begin() + qsizetype(first), source.tags.begin() + qsizetype(last));
        else
            a.tags.insert(a.tags.end(), last - first, NoTag);
    }
}

void GroupNames::reserve(qsizetype names, qsizetype bytes)
{
    Arena &a = *d;
    // Room is added on top of the current sizes, not set as a total.
    a.offsets.reserve(a.offsets.size() + size_t(names));
    a.bytes.reserve(a.bytes.size() + size_t(bytes));
    if (a.hasTags)
        a.tags.reserve(a.tags.size() + size_t(names));
}

void GroupNames::removeAt(qsizetype row)
{
    if (row == 0) {
        removeFirst();
        return;
    }
    Arena &a = *d;
    const size_t i = size_t(a.first + row);
    const qint64 begin = a.offsets[i];
    const qint64 length = a.offsets[i + 1] - begin;
    // The bytes after the name move down and every later offset drops by its length, so the cost
    // grows with the rest of the list.
    a.bytes.erase(a.bytes.begin() + begin, a.bytes.begin() + begin + length);
    // For offsets 0,3,5,9, removing row 1 (length 2) erases the 3 to give 0,5,9; the shift below
    // then gives 0,3,7.
    a.offsets.erase(a.offsets.begin() + qsizetype(i));
    for (auto it = a.offsets.begin() + qsizetype(i); it != a.offsets.end(); ++it)
        *it -= length;
    if (a.hasTags)
        a.tags.erase(a.tags.begin() + qsizetype(i));
}

void GroupNames::removeFirst()
{
    ++d->first;
    // Compacts only when at least 4096 names are dead and they outnumber the live ones, so each
    // compaction is paid for by as many removals. With first 4096 and 4095 names live it compacts;
    // with 5000 live it waits. An emptied list is reset instead.
    if (d->first >= MinimumDeadHead && d->first > count())
        compactHead();
    else if (count() == 0)
        clear();
}

void GroupNames::compactHead()
{
    if (d->first == 0)
        return;
    Arena &a = *d;
    // `base` is the byte where the live names begin; the bytes and offsets before it are dropped,
    // and offsets are rebased to start at 0.
    const qint64 base = a.offsets[size_t(a.first)];
    a.bytes.erase(a.bytes.begin(), a.bytes.begin() + base);
    a.offsets.erase(a.offsets.begin(), a.offsets.begin() + a.first);
    for (qint64 &offset : a.offsets)
        offset -= base;
    if (a.hasTags)
        a.tags.erase(a.tags.begin(), a.tags.begin() + a.first);
    a.first = 0;
}

void GroupNames::clear()
{
    // A shared arena is left to its other owners; an empty one costs nothing to start.
    if (d->ref.loadRelaxed() != 1) {
        d = new Arena;
        return;
    }
    // This point is reached only when the arena is unshared, so it is emptied in place.
    d->bytes.clear();
    // A single offset 0 restores the empty state the constructor makes.
    d->offsets.assign(1, 0);
    d->first = 0;
    clearTags();
}

qsizetype GroupNames::keepIf(const std::function<bool(QByteArrayView, qsizetype)> &keep,
                             const std::function<void(qsizetype)> &progress, qsizetype progressStep)
{
    // After compacting, row r sits at offsets[r], so the loop indexes the vectors directly and
    // overwrites them from the front.
    compactHead();
    Arena &a = *d;
    const qsizetype total = count();
    char *bytes = a.bytes.data();
    // Kept names that follow one another form runs; each run's bytes move forward in one memmove
    // when a removed name ends it, and the offsets of kept names shift by the bytes removed so far.
    qint64 runBegin = 0; // where the current run of kept names begins (source)
    qint64 runDest = 0;  // where that run goes
    size_t kept = 0;     // names kept so far; offsets[kept] is the end of the last kept name
    for (qsizetype row = 0; row < total; ++row) {
        const qint64 begin = a.offsets[size_t(row)];
        const qint64 end = a.offsets[size_t(row) + 1];
        if (keep(QByteArrayView(bytes + begin, end - begin), row)) {
            if (a.hasTags)
                a.tags[kept] = a.tags[size_t(row)];
            // Take names "ab","c","de" (offsets 0,2,3,5), keeping rows 0 and 2. Row 0 gets end 2.
            // Row 1 sets runDest 2 and runBegin 3. Row 2 gets end 2+(5-3)=4, and the tail move
            // leaves offsets 0,2,4.
            a.offsets[++kept] = runDest + (end - runBegin);
        } else {
            // A removed name ends the current run, so that run's bytes move down now. Nothing
            // moves until a first name has been removed.
            if (runDest != runBegin && begin > runBegin)
                std::memmove(bytes + runDest, bytes + runBegin, size_t(begin - runBegin));
            runDest += begin - runBegin;
            runBegin = end;
        }
        // progressStep is a divisor here, so it must be positive whenever progress is given.
        if (progress && (row + 1) % progressStep == 0)
            progress(row + 1);
    }
    // The run still open at the end reaches to the last byte and is moved like the others.
    const qint64 tail = qint64(a.bytes.size()) - runBegin;
    if (runDest != runBegin && tail > 0)
        std::memmove(bytes + runDest, bytes + runBegin, size_t(tail));
    a.bytes.resize(size_t(runDest + tail));
    a.offsets.resize(kept + 1);
    if (a.hasTags)
        a.tags.resize(kept);
    if (progress)
        progress(total);
    // The result is the number of names removed.
    return total - qsizetype(kept);
}

GroupNames GroupNames::pick(const std::vector<qsizetype> &rows) const
{
    GroupNames picked;
    // Each name is appended with its tag, so the result builds a tag table only if a picked name
    // has a real tag.
    for (const qsizetype row : rows)
        picked.append(bytesAt(row), tagAt(row));
    return picked;
}

GroupNames GroupNames::withInserted(const std::vector<qsizetype> &rows, const GroupNames &names) const
{
    const Arena &own = *d;
    GroupNames result;
    Arena &r = *result.d;
    r.bytes.reserve(size_t(byteCount() + names.byteCount()));
    r.offsets.reserve(size_t(count() + names.count() + 1));
    r.hasTags = hasTags() || names.hasTags();
    if (r.hasTags)
        r.tags.reserve(size_t(count() + names.count()));
    // Runs of this list's names between two inserted ones are copied as one block of bytes.
    qsizetype next = 0;
    // Copies this list's rows [next, end) as one block of bytes with their rebased ends and tags,
    // then advances next.
    const auto copyOwn = [&](qsizetype end) {
        if (end <= next)
            return;
        const qint64 from = own.offsets[size_t(own.first + next)];
        const qint64 to = own.offsets[size_t(own.first + end)];
        const qint64 shift = qint64(r.bytes.size()) - from;
        r.bytes.insert(r.bytes.end(), own.bytes.begin() + from, own.bytes.begin() + to);
        for (qsizetype i = next + 1; i <= end; ++i)
            r.offsets.push_back(own.offsets[size_t(own.first + i)] + shift);
        if (r.hasTags) {
            for (qsizetype i = next; i < end; ++i)
                r.tags.push_back(tagAt(i));
        }
        next = end;
    };
    // Rows or names beyond the shorter of the two are ignored.
    const qsizetype inserted = std::min(qsizetype(rows.size()), names.count());
    for (qsizetype k = 0; k < inserted; ++k) {
        // rows[k] is the name's position in the result: rows[k] - k of this list's names come before it.
        copyOwn(std::clamp(rows[size_t(k)] - k, next, count()));
        const QByteArrayView name = names.bytesAt(k);
        r.bytes.insert(r.bytes.end(), name.begin(), name.end());
        r.offsets.push_back(qint64(r.bytes.size()));
        if (r.hasTags)
            r.tags.push_back(names.tagAt(k));
    }
    copyOwn(count());
    return result;
}

qsizetype GroupNames::memoryUsed() const
{
    // This counts vector sizes, not capacities, so it includes dead head entries and any input a
    // Filler holds.
    return qsizetype(d->bytes.size() + d->offsets.size() * sizeof(qint64) + d->tags.size() * sizeof(quint32));
}

GroupNames::Filler::Filler(GroupNames &names)
    : m_names(names)
{
    // Compacting first makes the names begin at byte 0; offsets.back() then marks their end, where
    // the input begins.
    m_names.compactHead();
    m_inputBegin = m_inputEnd = m_names.d->offsets.back();
    m_names.d->bytes.resize(size_t(m_inputEnd));
}

char *GroupNames::Filler::input() const
{
    return m_names.d->bytes.data() + m_inputBegin;
}

char *GroupNames::Filler::inputSpace(qsizetype size)
{
    Arena &a = *m_names.d;
    // The input left over (an unfinished line) moves down behind the names first, so the bytes
    // never grow beyond the names, that rest and one block.
    const qint64 namesEnd = a.offsets.back();
    // If the names end at 100 and unused input lies at 130..150, those 20 bytes move to 100..120
    // before the vector grows.
    if (m_inputBegin > namesEnd) {
        std::memmove(a.bytes.data() + namesEnd, a.bytes.data() + m_inputBegin, size_t(m_inputEnd - m_inputBegin));
        m_inputEnd -= m_inputBegin - namesEnd;
        m_inputBegin = namesEnd;
    }
    // The unfilled part of the requested room stays in the vector until inputAdded() trims it.
    a.bytes.resize(size_t(m_inputEnd + size));
    m_reserved = size;
    return a.bytes.data() + m_inputEnd;
}

void GroupNames::Filler::inputAdded(qsizetype size)
{
    // At most the amount asked for is counted, and the bytes are then trimmed to the input
    // actually present.
    m_inputEnd += qMin<qint64>(size, m_reserved);
    m_reserved = 0;
    m_names.d->bytes.resize(size_t(m_inputEnd));
}

char *GroupNames::Filler::takeName(qsizetype at, qsizetype size)
{
    Arena &a = *m_names.d;
    const qint64 end = a.offsets.back();
    // The name moves to just behind the last name. Input lies at or after that point, so the move
    // goes toward the front or stays put, and memmove handles the overlap.
    char *const to = a.bytes.data() + end;
    if (size > 0)
        std::memmove(to, a.bytes.data() + m_inputBegin + at, size_t(size));
    a.offsets.push_back(end + size);
    if (a.hasTags)
        a.tags.push_back(NoTag);
    return to;
}

void GroupNames::Filler::consume(qsizetype size)
{
    // Used input is only skipped here; its bytes are reclaimed by the next inputSpace() or by
    // finish().
    m_inputBegin += size;
}

void GroupNames::Filler::finish()
{
    // The second call does nothing, so an explicit finish() followed by the destructor is
    // harmless.
    if (m_finished)
        return;
    m_finished = true;
    m_names.d->bytes.resize(size_t(m_names.d->offsets.back()));
}

} // namespace Quorvane
