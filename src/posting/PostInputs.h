#pragma once

#include <QString>

namespace Quorvane {

/** What the user typed for one posting: sender, subject and message text. */
struct PostInputs
{
    QString senderName;
    QString senderAddress;
    QString subject;
    QString body;
};

/**
 * True when a posting may start: sender name, sender address, subject and body are not empty and
 * the group list holds at least one group (@p groupCount).
 */
bool postInputsComplete(const PostInputs &inputs, int groupCount);

/** The notice shown when postInputsComplete() is false (two lines separated by a lone CR). */
QString missingInformationText();

} // namespace Quorvane
