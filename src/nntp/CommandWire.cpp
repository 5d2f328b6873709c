/*
 * Spells each NNTP command as one line without CR LF, and checks that a Message-ID can be placed
 * on such a line without breaking it.
 */
#include "nntp/CommandWire.h"

#include <QStringBuilder>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QByteArray commandLine(NntpCommand command, const QByteArray &argument)
{
    switch (command) {
    case NntpCommand::StartTls:
        return "starttls";
    case NntpCommand::Capabilities:
        return "capabilities";
    case NntpCommand::AuthUser:
        return "authinfo user "_ba + argument;
    case NntpCommand::AuthPass:
        return "authinfo pass "_ba + argument;
    case NntpCommand::Compress:
        return "COMPRESS DEFLATE";
    case NntpCommand::List:
        return "list";
    case NntpCommand::ListNewsgroups:
        return "list newsgroups";
    case NntpCommand::Post:
        return "post";
    case NntpCommand::Stat:
        return "stat "_ba + argument;
    case NntpCommand::Quit:
        return "quit";
    }
    // Reached only for a value outside the enum, which yields an empty line.
    return {};
}

bool isMessageIdForWire(const QByteArray &messageId)
{
    // Example: "<a@b>" passes, while "<>" is too short and "<a b>" holds a blank, so both fail.
    return messageId.size() >= 3 && messageId.startsWith('<') && messageId.endsWith('>') &&
           std::none_of(messageId.cbegin(), messageId.cend(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

} // namespace Quorvane
