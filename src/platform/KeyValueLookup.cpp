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

bool getKeyValue(const KeyValueSource &source, const QString &key, const QString &valueName, QString &keyVal)
{
    const std::optional<KeyValueData> value = source.read(key, valueName);
    if (!value || value->bytes.isEmpty() || value->bytes.size() > keyValueByteLimit) {
        keyVal.clear();
        return false;
    }

    QByteArray kept = value->bytes;
    if (kept.endsWith('\0'))
        kept.chop(1);

    switch (value->type) {
    case KeyValueType::Text:
        keyVal = QFile::decodeName(kept);
        break;
    case KeyValueType::Number:
        keyVal = u"&h"_s + keyVal + hexOfBytesLastFirst(kept);
        break;
    case KeyValueType::Other:
        break;
    }
    return true;
}

} // namespace Quorvane
