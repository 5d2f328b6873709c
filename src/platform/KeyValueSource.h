#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Quorvane {

/** The type tags a stored value can carry (the numbering of the classic key/value stores). */
enum class KeyValueType : quint32 {
    Other = 0,  ///< anything the lookup does not interpret
    Text = 1,   ///< 8-bit text, possibly ended by a zero byte
    Number = 4, ///< a 32-bit number, least significant byte first
};

/** One stored value as raw bytes with its type tag. */
struct KeyValueData
{
    KeyValueType type = KeyValueType::Text;
    QByteArray bytes;
};

/**
 * @short A read-only store of typed values addressed by a key and a value name.
 *
 * read() gives nothing when the key or the value does not exist (or cannot be read); otherwise the
 * value's bytes exactly as stored, with no size limit applied. getKeyValue() applies the lookup rules.
 */
class KeyValueSource
{
public:
    virtual ~KeyValueSource();
    virtual std::optional<KeyValueData> read(const QString &key, const QString &valueName) const = 0;
};

} // namespace Quorvane
