/*
 * Checks that the inputs a posting needs are filled in, and builds the notices shown when they are
 * not or when the body is very long. missingPostInputs() does the real test; postInputsComplete()
 * only asks whether its list is empty.
 */
#include "posting/PostInputs.h"

#include <QCoreApplication>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QStringList missingPostInputs(const PostInputs &inputs, int groupCount)
{
    QStringList missing;
    // The order of these pairs is the order of the names in the returned list.
    const std::pair<bool, QString> checks[] = {
        {inputs.senderName.isEmpty(), QCoreApplication::translate("PostInputs", "Sender Name")},
        {inputs.senderAddress.isEmpty(), QCoreApplication::translate("PostInputs", "Sender Email Address")},
        {inputs.subject.isEmpty(), QCoreApplication::translate("PostInputs", "Subject")},
        {inputs.body.isEmpty(), QCoreApplication::translate("PostInputs", "Message")},
        {groupCount <= 0, QCoreApplication::translate("PostInputs", "News Groups")},
    };
    // Only the emptiness tests are done; no field is trimmed, so text made only of blanks counts
    // as filled in.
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
    // The lines are separated by a lone CR. The line naming the missing inputs is added only when
    // the list is not empty.
    QString text = QCoreApplication::translate("PostInputs", "Missing Information\rPlease Check Your Settings");
    if (!missing.isEmpty())
        text += QCoreApplication::translate("PostInputs", "\rStill empty: %1").arg(missing.join(u", "_s));
    return text;
}

QString largeBodyText(qint64 bytes)
{
    // The second placeholder is always LargeBodyBytes, so a body of 1'200'000 bytes reads "1200000
    // bytes long, more than 1000000 bytes".
    return QCoreApplication::translate(
               "PostInputs", "The message is %1 bytes long, more than %2 bytes; news servers commonly refuse far less.")
        .arg(bytes)
        .arg(LargeBodyBytes);
}

} // namespace Quorvane
