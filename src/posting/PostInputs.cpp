#include "posting/PostInputs.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QStringList missingPostInputs(const PostInputs &inputs, int groupCount)
{
    QStringList missing;
    const std::pair<bool, QString> checks[] = {
        {inputs.senderName.isEmpty(), u"Sender Name"_s},
        {inputs.senderAddress.isEmpty(), u"Sender Email Address"_s},
        {inputs.subject.isEmpty(), u"Subject"_s},
        {inputs.body.isEmpty(), u"Message"_s},
        {groupCount <= 0, u"News Groups"_s},
    };
    for (const auto &[empty, name] : checks) {
        if (empty)
            missing.append(name);
    }
    return missing;
}

bool postInputsComplete(const PostInputs &inputs, int groupCount)
{
    return missingPostInputs(inputs, groupCount).isEmpty();
}

QString missingInformationText(const QStringList &missing)
{
    QString text = u"Missing Information\rPlease Check Your Settings"_s;
    if (!missing.isEmpty())
        text += u"\rStill empty: "_s + missing.join(u", "_s);
    return text;
}

QString largeBodyText(qint64 bytes)
{
    return QStringLiteral("The message is %1 bytes long, more than %2 bytes; news servers commonly refuse far less.")
        .arg(bytes)
        .arg(LargeBodyBytes);
}

} // namespace Quorvane
