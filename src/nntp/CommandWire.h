#pragma once

#include <QByteArray>

namespace Quorvane {

/** Every command the session sends, in the logon and after it. */
enum class NntpCommand {
    StartTls,
    Capabilities,
    AuthUser,
    AuthPass,
    Compress,
    List,
    ListNewsgroups,
    Post,
    Stat,
    Quit,
};

/**
 * The line that sends @p command, without its CR LF: the one place that spells the commands. The
 * logon and the classic commands go in lower case ("authinfo user NAME", "list", "post", "quit"),
 * "COMPRESS DEFLATE" as RFC 8054 writes it. @p argument is the account name, the password or the
 * Message-ID for the commands that take one, and is ignored by the others.
 */
QByteArray commandLine(NntpCommand command, const QByteArray &argument = {});

/** Whether @p messageId may stand in "stat": "<...>", at least one byte inside, no blank or control character. */
bool isMessageIdForWire(const QByteArray &messageId);

} // namespace Quorvane
