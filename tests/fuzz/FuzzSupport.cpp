/*
 * Shared helpers for the fuzz targets: a property check that aborts with a readable message,
 * random cutting of bytes into socket-like reads, reference rules for splitting lines and for
 * which cache names each format keeps, and a per-process scratch folder and core application. The
 * targets compare the code under test against these reference rules.
 */
#include "FuzzSupport.h"

#include "groups/GroupNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

namespace QuorvaneFuzz {

void require(bool holds, const char *property, const QByteArray &detail)
{
    if (holds)
        return;
    std::fprintf(stderr, "Property failed: %s\n", property);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", escaped(detail.left(2000)).constData());
    std::abort();
}

QByteArray escaped(const QByteArray &bytes)
{
    QByteArray text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // A backslash is escaped as well, so a literal "\x0a" in the input cannot be mistaken for
        // an escaped LF byte.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\')
            text += c;
        else
            text += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
    }
    return text;
}

QList<QByteArray> randomChunks(const QByteArray &bytes, std::uint32_t seed)
{
    std::minstd_rand random(seed);
    QList<QByteArray> chunks;
    qsizetype at = 0;
    while (at < bytes.size()) {
        // One step in four adds an empty read before the next piece.
        if (random() % 4 == 0)
            chunks.append(QByteArray());
        // Mostly short pieces, now and then a long one, so lines are split everywhere.
        const qsizetype most = random() % 8 == 0 ? 4096 : 16;
        // A piece is 1 to most bytes, capped by what remains; for example, with most 16 and a draw
        // of 37, the length is 1 + 37 % 16 = 6.
        const qsizetype length = qMin<qsizetype>(1 + qsizetype(random() % most), bytes.size() - at);
        chunks.append(bytes.mid(at, length));
        at += length;
    }
    // The closing empty read means even empty input gives one chunk.
    chunks.append(QByteArray());
    return chunks;
}

QByteArrayList linesOf(const QByteArray &data)
{
    QByteArrayList lines;
    QByteArray line;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        lines.append(line);
        line.clear();
        // CR LF counts as one line end, so "a\r\r\nb" gives "a", "" and "b".
        if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
            ++i;
    }
    // Nothing after the last line end adds no line, so "a\n" gives one line.
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QByteArrayList namesTaken(const QByteArrayList &lines, Quorvane::GroupListFormat format)
{
    using Quorvane::GroupListFormat;
    QByteArrayList names;
    for (const QByteArray &line : lines) {
        QByteArray name = line.left(line.indexOf(' ') < 0 ? line.size() : line.indexOf(' '));
        if (name.isEmpty())
            continue;
        // With no blank, lastIndexOf gives -1 and the status is the whole line, so a line "y" is
        // taken by ExcludeModerated.
        const QByteArray status = line.mid(line.lastIndexOf(' ') + 1);
        switch (format) {
        case GroupListFormat::AllGroups:
            for (char &c : name) {
                // Only ASCII capitals are folded; bytes from 0x80 upward are kept.
                if (c >= 'A' && c <= 'Z')
                    c = char(c - 'A' + 'a');
            }
            names.append(name);
            break;
        case GroupListFormat::ExcludeModerated:
            if (status == "y")
                names.append(name);
            break;
        case GroupListFormat::ModeratedOnly:
            if (status == "m")
                names.append(name);
            break;
        case GroupListFormat::None:
            break;
        }
    }
    return names;
}

QByteArrayList toList(const Quorvane::GroupNames &names)
{
    QByteArrayList list;
    for (qsizetype row = 0; row < names.count(); ++row)
        list.append(names.bytesAt(row).toByteArray());
    return list;
}

QString scratchFolder()
{
    // Made once per process; its destructor removes the folder at exit.
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        return std::make_unique<QTemporaryDir>(base + QStringLiteral("/quorvane-fuzz-XXXXXX"));
    }();
    require(folder->isValid(), "a scratch folder can be made");
    return folder->path();
}

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "quorvane-fuzz";
    static char *argv[] = {name, nullptr};
    // argc and argv are static because QCoreApplication keeps references to them for its whole
    // life.
    static QCoreApplication *application = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    Q_UNUSED(application);
}

} // namespace QuorvaneFuzz
