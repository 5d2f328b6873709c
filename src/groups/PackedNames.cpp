#include "PackedNames.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace Quorvane {

namespace {

// Fast deflate: a million names pack in a fraction of a second, to about a quarter.
constexpr int PackLevel = 1;
// zlib counts in unsigned int: larger spans are handed over in pieces of this size.
constexpr qsizetype MaxPiece = INT_MAX / 2;

/** The block's header, before the deflated stream: the name count, their bytes, the lengths' bytes. */
struct Header
{
    qint64 count = 0;
    qint64 bytes = 0;
    qint64 lengthBytes = 0;
};

void appendLength(std::string &out, quint64 length)
{
    while (length >= 0x80) {
        out.push_back(char(0x80 | (length & 0x7f)));
        length >>= 7;
    }
    out.push_back(char(length));
}

/**
 * Deflates @p size bytes from @p data into @p out behind the header (out grows as needed); with
 * @p last the stream is finished. False on a zlib error.
 */
bool deflateSpan(z_stream &stream, const char *data, qsizetype size, bool last, QByteArray &out)
{
    do {
        const qsizetype piece = std::min(size, MaxPiece);
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        stream.avail_in = uInt(piece);
        data += piece;
        size -= piece;
        const int flush = last && size == 0 ? Z_FINISH : Z_NO_FLUSH;
        int code = Z_OK;
        do {
            qsizetype used = qsizetype(sizeof(Header)) + qsizetype(stream.total_out);
            if (out.size() - used < 65536)
                out.resize(out.size() + std::max<qsizetype>(out.size() / 2, 1 << 20));
            stream.next_out = reinterpret_cast<Bytef *>(out.data() + used);
            stream.avail_out = uInt(std::min(out.size() - used, MaxPiece));
            code = deflate(&stream, flush);
            if (code == Z_STREAM_ERROR)
                return false;
        } while (stream.avail_in > 0 || (flush == Z_FINISH && code != Z_STREAM_END));
    } while (size > 0);
    return true;
}

/** Inflates exactly @p size bytes into @p into; false when the stream ends early or is damaged. */
bool inflateSpan(z_stream &stream, char *into, qsizetype size)
{
    while (size > 0) {
        const qsizetype piece = std::min(size, MaxPiece);
        stream.next_out = reinterpret_cast<Bytef *>(into);
        stream.avail_out = uInt(piece);
        while (stream.avail_out > 0) {
            const int code = inflate(&stream, Z_NO_FLUSH);
            if (code == Z_STREAM_END && stream.avail_out == 0)
                break;
            if (code != Z_OK)
                return false;
        }
        into += piece;
        size -= piece;
    }
    return true;
}

} // namespace

PackedNames PackedNames::pack(const GroupNames &names)
{
    PackedNames packed;
    Header header;
    header.count = names.count();
    header.bytes = names.byteCount();
    std::string lengths;
    lengths.reserve(size_t(header.count) + 16);
    for (qsizetype row = 0; row < names.count(); ++row)
        appendLength(lengths, quint64(names.beginOf(row + 1) - names.beginOf(row)));
    header.lengthBytes = qint64(lengths.size());

    z_stream stream{};
    if (deflateInit(&stream, PackLevel) != Z_OK)
        return packed;
    QByteArray out(qsizetype(sizeof(Header)) + header.bytes / 3 + 4096, Qt::Uninitialized);
    std::memcpy(out.data(), &header, sizeof header);
    const char *bytes = names.isEmpty() ? "" : names.arena() + names.beginOf(0);
    const bool ok = deflateSpan(stream, lengths.data(), qsizetype(lengths.size()), false, out) &&
                    deflateSpan(stream, bytes, header.bytes, true, out);
    out.resize(qsizetype(sizeof(Header)) + qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (ok) {
        out.squeeze();
        packed.m_block = std::move(out);
    }
    return packed;
}

std::optional<GroupNames> PackedNames::unpack() const
{
    Header header;
    if (m_block.size() < qsizetype(sizeof header))
        return std::nullopt;
    std::memcpy(&header, m_block.constData(), sizeof header);
    if (header.count < 0 || header.bytes < 0 || header.lengthBytes < 0)
        return std::nullopt;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(m_block.constData() + sizeof header));
    stream.avail_in = uInt(m_block.size() - qsizetype(sizeof header));
    std::string lengths(size_t(header.lengthBytes), '\0');
    GroupNames names;
    names.reserve(header.count, header.bytes);
    bool ok = inflateSpan(stream, lengths.data(), qsizetype(lengths.size()));
    if (ok) {
        // The bytes go straight into the list's arena; each name is then marked where it already stands.
        GroupNames::Filler filler(names);
        ok = header.bytes == 0 || inflateSpan(stream, filler.inputSpace(header.bytes), header.bytes);
        filler.inputAdded(ok ? header.bytes : 0);
        qint64 at = 0;
        size_t p = 0;
        for (qint64 i = 0; ok && i < header.count; ++i) {
            quint64 length = 0;
            for (int shift = 0; p < lengths.size() && shift < 64; shift += 7) {
                const auto byte = quint8(lengths[p++]);
                length |= quint64(byte & 0x7f) << shift;
                if (!(byte & 0x80))
                    break;
            }
            ok = length <= quint64(header.bytes - at);
            if (ok)
                filler.takeName(at, qsizetype(length));
            at += qint64(length);
        }
        ok = ok && at == header.bytes;
        filler.consume(qsizetype(at));
    }
    inflateEnd(&stream);
    if (!ok)
        return std::nullopt;
    return names;
}

} // namespace Quorvane
