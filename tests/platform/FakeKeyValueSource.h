/*
 * Answers key/value reads from an in-memory hash that tests fill with set(). A read returns the
 * stored type and bytes, or nothing when that key and value name were never set.
 */
#pragma once

#include "platform/KeyValueSource.h"

#include <QHash>

namespace QuorvaneTest {

/** Key/value lookups answered from a table, for tests. */
class FakeKeyValueSource : public Quorvane::KeyValueSource
{
public:
    void set(const QString &key, const QString &valueName, Quorvane::KeyValueType type, const QByteArray &bytes)
    {
        // Key and value name are joined with a newline into one hash key. A second set() for the
        // same pair replaces the first.
        m_values.insert(key + u'\n' + valueName, {type, bytes});
    }
    std::optional<Quorvane::KeyValueData> read(const QString &key, const QString &valueName) const override
    {
        const auto found = m_values.constFind(key + u'\n' + valueName);
        if (found == m_values.cend())
            return std::nullopt;
        return *found;
    }

private:
    QHash<QString, Quorvane::KeyValueData> m_values;
};

} // namespace QuorvaneTest
