/*
 * getKeyValue() reads one value, rejects it if it is empty or over the size limit, drops one
 * trailing zero byte, and then renders the rest according to its type.
 */
#include "KeyValueLookup.h"

#include "KeyValueSource.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

QString hexOfBytesLastFirst(const QByteArray &bytes)
{
    QString digits;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i)
        digits += QString::number(quint8(bytes.at(i)), 16).toUpper();
    return digits;
}

} // namespace

Result<QString> getKeyValue(const KeyValueSource &source, const QString &key, const QString &valueName,
                            const QString &before)
{
    const std::optional<KeyValueData> value = source.read(key, valueName);
    if (!value || value->bytes.isEmpty() || value->bytes.size() > keyValueByteLimit)
        return Problem{u"%1 holds no usable value %2."_s.arg(key, valueName)};

    QByteArray kept = value->bytes;
    // Only one zero is dropped, and this applies to Numbers as well: 2A 00 00 00 becomes 2A 00 00.
    if (kept.endsWith('\0'))
        kept.chop(1);

    switch (value->type) {
    case KeyValueType::Text:
        return QFile::decodeName(kept);
    case KeyValueType::Number:
        // Continuing the example, 2A 00 00 gives "&h" + before + "002A", since each byte is
        // written without a leading zero, last byte first.
        return QString(u"&h"_s + before + hexOfBytesLastFirst(kept));
    case KeyValueType::Other:
        break;
    }
    return before;
}

} // namespace Quorvane
