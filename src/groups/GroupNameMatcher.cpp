/*
 * Picks a search strategy once, from the filter text's length. find() then applies it to a byte
 * range and returns where the whole text first begins; contains() applies it to a single name.
 */
#include "GroupNameMatcher.h"

#include <cstring>
#include <string.h> // memmem()

#include <utility>

namespace Quorvane {

GroupNameMatcher::GroupNameMatcher(QByteArray text)
    : m_text(std::move(text))
{
    switch (m_text.size()) {
    case 0:
        m_kind = Kind::Everything;
        break;
    case 1:
        m_kind = Kind::OneByte;
        break;
    case 2:
        // memchr() for the first byte beats memmem()'s set-up when matches are frequent.
        m_kind = Kind::TwoBytes;
        break;
    default:
        m_kind = Kind::Longer;
        break;
    }
}

const char *GroupNameMatcher::find(const char *from, const char *end) const
{
    const char *const text = m_text.constData();
    const size_t size = size_t(m_text.size());
    // Ranges shorter than the text are refused up front, so none of the cases below can read past
    // end; for example, a 3-byte text in a 2-byte range gives null.
    if (from >= end || size_t(end - from) < size)
        return nullptr;
    switch (m_kind) {
    case Kind::Everything:
        return from;
    case Kind::OneByte:
        return static_cast<const char *>(std::memchr(from, text[0], size_t(end - from)));
    case Kind::TwoBytes:
        // The scan stops one byte before end, so hit[1] always lies inside the range. With text
        // "ab" and range "xa", memchr looks only at "x" and returns null.
        for (const char *last = end - 1; from < last;) {
            const char *hit = static_cast<const char *>(std::memchr(from, text[0], size_t(last - from)));
            if (!hit)
                return nullptr;
            if (hit[1] == text[1])
                return hit;
            from = hit + 1;
        }
        return nullptr;
    case Kind::Longer:
        return static_cast<const char *>(::memmem(from, size_t(end - from), text, size));
    }
    return nullptr;
}

bool GroupNameMatcher::contains(QByteArrayView name) const
{
    // An empty name still holds an empty text, yet find() returns null for an empty range, so the
    // empty text is answered here first.
    return matchesEverything() || find(name.data(), name.data() + name.size()) != nullptr;
}

} // namespace Quorvane
