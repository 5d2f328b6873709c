/*
 * Keeps the unknown articles in a plain list, in the order they were added. An entry is found by
 * its group list and Message-ID together, so the same Message-ID under another batch is a separate
 * entry.
 */
#include "posting/PostingRunLookups.h"

namespace Quorvane {

void PostingRunLookups::add(const QStringList &groups, const QByteArray &messageId, const QString &reason, bool noted)
{
    // A new entry always starts not skipped, so next() can give it in the round already under way.
    m_unknown.append(Unknown{groups, messageId, reason, noted, false});
}

QStringList PostingRunLookups::groups() const
{
    QStringList groups;
    for (const Unknown &unknown : m_unknown)
        groups += unknown.groups;
    return groups;
}

const PostingRunLookups::Unknown *PostingRunLookups::next() const
{
    for (const Unknown &unknown : m_unknown) {
        if (!unknown.skipped)
            return &unknown;
    }
    return nullptr;
}

void PostingRunLookups::startRound()
{
    for (Unknown &unknown : m_unknown)
        unknown.skipped = false;
}

bool PostingRunLookups::take(const QStringList &groups, const QByteArray &messageId)
{
    const qsizetype index = indexOf(groups, messageId);
    if (index < 0)
        return false;
    // Only the first match is removed; a second entry with the same groups and Message-ID stays on
    // the list.
    m_unknown.removeAt(index);
    return true;
}

void PostingRunLookups::skip(const QStringList &groups, const QByteArray &messageId)
{
    if (const qsizetype index = indexOf(groups, messageId); index >= 0)
        m_unknown[index].skipped = true;
}

qsizetype PostingRunLookups::indexOf(const QStringList &groups, const QByteArray &messageId) const
{
    for (qsizetype i = 0; i < m_unknown.size(); ++i) {
        if (m_unknown.at(i).groups == groups && m_unknown.at(i).messageId == messageId)
            return i;
    }
    return -1;
}

} // namespace Quorvane
