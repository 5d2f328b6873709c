// The line framer and the reply parser on whatever a server may send, cut into reads at random.
//
// Input: the byte stream, then four bytes that choose where it is cut.
// Properties:
// - the lines the framer gives are exactly the stream's complete lines, each without its LF and
//   one CR before it; no line holds an LF (so none holds CR LF); what follows the last LF waits;
// - a line is read as a reply exactly when it starts with three digits (the first 1 to 5) followed by
//   a blank or nothing, and the reply keeps the line and its code;
// - the text made of a server line for the screen holds the line's bytes unchanged (as UTF-8 when
//   they are UTF-8, else one character per byte).

#include "FuzzSupport.h"

#include "nntp/LineFramer.h"
#include "nntp/Reply.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace Quorvane;
using QuorvaneFuzz::require;

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

void checkReply(const QByteArray &line)
{
    const bool statusLine = line.size() >= 3 && line[0] >= '1' && line[0] <= '5' && isDigit(line[1]) &&
                            isDigit(line[2]) && (line.size() == 3 || line[3] == ' ');
    const std::optional<Reply> reply = Reply::parse(line);
    require(reply.has_value() == statusLine, "a line is a reply exactly when it is a status line", line);
    if (reply) {
        require(reply->line == line, "the reply keeps its line", line);
        require(reply->code == line.left(3).toInt(), "the reply's code is its first three digits", line);
    }

    const QString text = serverText(line);
    require(text.toUtf8() == line || text.toLatin1() == line, "the text of a server line holds its bytes", line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto seed = input.ConsumeIntegral<std::uint32_t>();
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray stream(rest.data(), qsizetype(rest.size()));

    LineFramer framer;
    QByteArrayList lines;
    for (const QByteArray &chunk : QuorvaneFuzz::randomChunks(stream, seed)) {
        if (!framer.append(chunk, lines)) {
            // Only a line over the limit is refused.
            bool overlong = false;
            for (const QByteArray &line : stream.split('\n'))
                overlong = overlong || line.size() > LineFramer::MaxLineLength;
            require(overlong, "the framer refuses only a line over its limit", stream);
            return 0;
        }
    }

    QByteArrayList complete = stream.split('\n');
    const QByteArray waiting = complete.takeLast();
    for (QByteArray &line : complete) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    require(lines == complete, "the lines are the stream's complete lines", stream);
    require(framer.pendingSize() == waiting.size(), "what follows the last LF waits for its end", stream);
    for (const QByteArray &line : lines) {
        require(!line.contains('\n'), "no line holds a line feed", line);
        checkReply(line);
    }
    return 0;
}
