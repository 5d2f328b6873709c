#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace Quorvane {

/**
 * @short The search for one filter's text in group names, chosen once for the text.
 *
 * Containment is a plain, case-sensitive test of the bytes of the whole text: no pattern syntax,
 * every byte (a blank, '*', '?', '[') stands for itself. The way of searching is chosen by the
 * text's length: none for an empty text (every name holds it), memchr() for one byte, a first-byte
 * scan and a compare for two, and glibc's memmem() (a skip search) for longer texts. find() searches
 * a whole run of names at once, so a filter scans the list's bytes in one sweep and looks at single
 * names only where the text turns up.
 */
class GroupNameMatcher
{
public:
    /** @p text as UTF-8 bytes. */
    explicit GroupNameMatcher(QByteArray text);

    /** Whether every name holds the text (it is empty). */
    bool matchesEverything() const { return m_text.isEmpty(); }
    qsizetype textSize() const { return m_text.size(); }

    /**
     * Where the text first begins in [@p from, @p end) with all its bytes before @p end, or null.
     * Must not be called with an empty text.
     */
    const char *find(const char *from, const char *end) const;
    /** Whether @p name holds the text. */
    bool contains(QByteArrayView name) const;

private:
    enum class Kind { Everything, OneByte, TwoBytes, Longer };

    QByteArray m_text;
    Kind m_kind;
};

} // namespace Quorvane
