#include "posting/PostInputs.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

bool postInputsComplete(const PostInputs &inputs, int groupCount)
{
    return !inputs.senderName.isEmpty() && !inputs.senderAddress.isEmpty() && !inputs.subject.isEmpty() &&
           !inputs.body.isEmpty() && groupCount > 0;
}

QString missingInformationText()
{
    return u"Missing Information\rPlease Check Your Settings"_s;
}

} // namespace Quorvane
