#pragma once

#include <QString>
#include <QStringList>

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

/**
 * The names of what is still empty, as the pages call them ("Sender Name", "Sender Email Address",
 * "Subject", "Message", "News Groups"), in that order; empty when a posting may start.
 */
QStringList missingPostInputs(const PostInputs &inputs, int groupCount);

/**
 * The notice shown when postInputsComplete() is false: "Missing Information" and "Please Check Your
 * Settings", then a line naming the @p missing inputs; the lines are separated by a lone CR.
 */
QString missingInformationText(const QStringList &missing);

/** A body longer than this many bytes of UTF-8 (1 MB) is posted only when the user confirms it. */
constexpr qint64 LargeBodyBytes = 1'000'000;

/** Says that a body of @p bytes is longer than LargeBodyBytes (a sentence, no question). */
QString largeBodyText(qint64 bytes);

} // namespace Quorvane
